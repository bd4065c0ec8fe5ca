/*
 * Sends characters and mouse presses to the global Form1, then checks what they leave behind: the
 * picture in Image1, the state of the sound player, and the counters PuBu::LastKey and
 * PuBu::FillIndex. A test first writes the pictures and tones it needs through the fixture, since
 * a key finds its files by name, and only then types. Characters go straight to the form and are
 * handled before the call returns, so most results are compared at once; only window sizes and
 * activation are waited for. The fixture is started and stopped around each test function and data
 * row.
 */
#include "app/program.h"
#include "book/tmalbuch.h"
#include "book/tpalette.h"
#include "controls/timage.h"
#include "core/fillcolors.h"
#include "core/mediapath.h"
#include "main/pubu.h"
#include "main/tform1.h"
#include "sound/tmediaplayer.h"
#include "programfixture.h"
#include "tonefile.h"
#include "ui_tform1.h"

#include <QTest>

namespace {


// Serves both as file content and as the expected result. QImage's comparison also takes in size
// and format, so a picture equals this one only if it is Format_RGB32 too.
QImage plain(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The main window's keyboard and mouse, through the real window, with pictures
// and sounds in a fixture folder and the sound player on SDL's dummy driver.
class TestKeyCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keySequences_data();
    void keySequences();
    void keyShowsPictureAndPlaysSound();
    void spaceWithoutSmileyBitmap();
    void keysThatTypeNothing_data();
    void keysThatTypeNothing();
    void colouringBookKeys();
    void fillSequenceOnTheStartPicture();
    void pressesOnAJpegKeepTheFillIndex();
    void pressOnAnEmptyPicture();
    void pressFillsFirstThenPlaysRegions();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    void writeTone(const QString &name, double frequency);
    void type(QChar character);
    // Reads the picture's own bitmap at a point away from where the tests press, so a new colour
    // here shows that a fill covered more than the pressed spot.
    QRgb face() const { return Form1->ui()->Image1->picture().bitmap().pixel(75, 75); }

    ProgramFixture m_fixture;
};

// QtTest calls this before each data row as well as each plain test function, and skips the test's
// body when the check fails.
void TestKeyCommands::init()
{
    QVERIFY(m_fixture.start());
}

void TestKeyCommands::cleanup()
{
    m_fixture.stop();
}

void TestKeyCommands::writeFile(const QString &name, const QByteArray &bytes)
{
    QVERIFY(m_fixture.writeFile(name, bytes));
}

void TestKeyCommands::writeTone(const QString &name, double frequency)
{
    QVERIFY(ToneFile::write(m_fixture.path(name), {{frequency, 2.0}}));
}

// The event has key code 0 and no modifiers, so the form can tell the character only from the
// text: 'A' arrives without Shift. Sending it directly needs no keyboard focus.
void TestKeyCommands::type(QChar character)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(Form1, &press);
}

// `played` needs one digit for each character of `typed`. In "a+a" the first a sounds, the plus is
// silent but clears the last key, and the second a sounds again: "101". Without the plus the
// second a would be a repeat, as in "aa".
void TestKeyCommands::keySequences_data()
{
    QTest::addColumn<QString>("typed");
    // For every typed character: whether it started a sound.
    QTest::addColumn<QString>("played");
    QTest::addColumn<int>("lastKey");

    QTest::newRow("same key twice") << "aa" << "10" << int('a');
    QTest::newRow("another key between") << "aba" << "111" << int('a');
    QTest::newRow("letter case counts") << "aA" << "11" << int('A');
    QTest::newRow("plus makes it count again") << "a+a" << "101" << int('a');
    QTest::newRow("plus twice") << "++" << "00" << 0;
    QTest::newRow("quiet character becomes the last key") << "a,a" << "101" << int('a');
    QTest::newRow("space twice") << "  " << "10" << int(' ');
}

void TestKeyCommands::keySequences()
{
    QFETCH(QString, typed);
    QFETCH(QString, played);
    QFETCH(int, lastKey);
    writeTone("a.wav", 440);
    writeTone("A.wav", 660);
    writeTone("b.wav", 880);
    writeTone("smiley.wav", 550);

    TMediaPlayer *sound = Form1->Sound;
    for (int i = 0; i < typed.size(); ++i) {
        // IsPlaying() could still be true from the character before; a changed device number shows
        // that this character opened the player anew.
        const uint16_t before = sound->DeviceID();
        type(typed[i]);
        QCOMPARE(sound->DeviceID() != before, played[i] == u'1');
    }
    QCOMPARE(int(PuBu::LastKey), lastKey);
}

void TestKeyCommands::keyShowsPictureAndPlaysSound()
{
    writeFile(QString::fromUtf8("ä.jpg"), ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    writeTone(QString::fromUtf8("ä.wav"), 440);

    // 0xE4 is ä both in Unicode and in code page 1252, which is why the same number is expected as
    // the last key below.
    type(QChar(0xE4));

    Ui::TForm1 *ui = Form1->ui();
    QCOMPARE(ui->Image1->picture().kind(), Picture::Kind::Jpeg);
    QVERIFY(!ui->Image2->isVisible());
    // The window system may apply the new size later, hence the wait.
    QTRY_COMPARE(Form1->size(), QSize(320, 240));
    QCOMPARE(Form1->Sound->FileName, m_fixture.path(QString::fromUtf8("ä.wav")));
    QVERIFY(Form1->Sound->IsPlaying());
    QCOMPARE(int(PuBu::LastKey), 0xE4);
}

void TestKeyCommands::spaceWithoutSmileyBitmap()
{
    writeFile("a.jpg", ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    writeTone("smiley.wav", 550);
    type(u'a');
    QVERIFY(!Form1->ui()->Image2->isVisible());

    // No smiley.bmp is written here, so the space brings back Image2 and Image3 and starts the
    // greeting, while the JPEG and the window size it set stay.
    type(u' ');

    QVERIFY(Form1->ui()->Image2->isVisible());
    QVERIFY(Form1->ui()->Image3->isVisible());
    QCOMPARE(Form1->ui()->Image1->picture().kind(), Picture::Kind::Jpeg);
    QCOMPARE(Form1->clientSize(), QSize(320, 240));
    QCOMPARE(Form1->Sound->FileName, m_fixture.path("smiley.wav"));
}

void TestKeyCommands::keysThatTypeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t";
    QTest::newRow("left alt with a letter") << int(Qt::Key_B) << int(Qt::AltModifier) << "b";
    QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << "";
}

void TestKeyCommands::keysThatTypeNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    writeFile("b.bmp", ProgramFixture::encoded(plain(100, 100, qRgb(0, 0, 255)), "bmp"));
    writeTone("b.wav", 440);
    // A preset value that none of the rows types: had the b been taken, LastKey would change, the
    // 300 pixel wide start picture would give way to the 100 pixel one, and the player would be
    // open.
    PuBu::LastKey = 'x';

    QTest::keyClick(Form1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The second event states its text outright, so the tab and the Alt+B row surely carry a
    // character that has to be ignored.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(Form1, &press);

    QCOMPARE(int(PuBu::LastKey), int('x'));
    QCOMPARE(Form1->ui()->Image1->picture().width(), 300);
    QVERIFY(!Form1->Sound->IsOpen());
}

void TestKeyCommands::colouringBookKeys()
{
    type(u'#');
    QVERIFY(Palette->isVisible());
    QVERIFY(Malbuch->isVisible());
    QCOMPARE(int(PuBu::LastKey), 0);

    // Activating the main window is what hides the book; the activation comes through the event
    // loop, so the check has to wait.
    Form1->activateWindow();
    QTRY_VERIFY(!Malbuch->isVisible());
    // "#" leaves no last key behind, so it opens the book every time.
    type(u'#');
    QVERIFY(Malbuch->isVisible());
}

// Eight colours take turns whichever button is pressed. The ninth press is blue again and leaves
// FillIndex at 1, so the double click fills green, then purple, and only the purple is seen.
void TestKeyCommands::fillSequenceOnTheStartPicture()
{
    const QList<QRgb> expected = {qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(128, 0, 128),
                                  qRgb(255, 0, 0),   qRgb(255, 255, 255), qRgb(0, 255, 255),
                                  qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    QCOMPARE(face(), qRgb(255, 255, 0));
    for (int i = 0; i < expected.size(); ++i) {
        QTest::mousePress(Form1->ui()->Image1, buttons[i % 3], {}, QPoint(150, 150));
        QTest::mouseRelease(Form1->ui()->Image1, buttons[i % 3], {}, QPoint(150, 150));
        QCOMPARE(face(), expected[i]);
    }
    QCOMPARE(PuBu::FillIndex, 1);

    // Both presses of a double click count, as the window system delivers them.
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(face(), qRgb(128, 0, 128));
}

void TestKeyCommands::pressesOnAJpegKeepTheFillIndex()
{
    writeFile("a.jpg", ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    type(u'a');
    QTest::mouseClick(Form1->ui()->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(PuBu::FillIndex, 0);
    QCOMPARE(Form1->ui()->Image1->picture().kind(), Picture::Kind::Jpeg);
}

void TestKeyCommands::pressOnAnEmptyPicture()
{
    // Bitmap data under a .jpg name: the load leaves no picture at all, rather than a 50 x 50 one.
    writeFile("a.jpg", ProgramFixture::encoded(plain(50, 50, qRgb(0, 0, 255)), "bmp"));
    type(u'a');
    QCOMPARE(Form1->ui()->Image1->picture().kind(), Picture::Kind::None);

    QTest::mouseClick(Form1->ui()->Image1, Qt::LeftButton, {}, QPoint(200, 200));
    // The press creates a 300 x 300 bitmap filled wholly with the first colour, and the next press
    // recolours all of it with the second.
    const QImage filled = Form1->ui()->Image1->picture().bitmap();
    QCOMPARE(filled, plain(300, 300, qRgb(0, 0, 255)));
    QTest::mouseClick(Form1->ui()->Image1, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(Form1->ui()->Image1->picture().bitmap(), plain(300, 300, qRgb(0, 255, 0)));
}

void TestKeyCommands::pressFillsFirstThenPlaysRegions()
{
    writeTone("haare.wav", 440);
    type(u'g');
    QCOMPARE(Form1->ui()->Image1->picture().kind(), Picture::Kind::Bitmap);

    // A single press has to do both: turn the yellow face blue, the first fill colour, and start
    // the sound of the region under the point.
    QTest::mouseClick(Form1->ui()->Image1, Qt::LeftButton, {}, QPoint(150, 100));

    QCOMPARE(face(), qRgb(0, 0, 255));
    QCOMPARE(Form1->Sound->FileName, m_fixture.path("haare.wav"));
    QVERIFY(Form1->Sound->IsPlaying());
}

QTEST_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
