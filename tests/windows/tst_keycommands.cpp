// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "child.h"
#include "controls/pictureview.h"
#include "core/fillcolors.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"
#include "sound/soundplayer.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "tonefile.h"

#include <QTest>

namespace {


// Sends key and mouse events to the main window and checks what follows from them: the picture
// shown, the sound started, the remembered key and the fill index. A test first puts the media
// files it needs into the fixture folder, then types or clicks, and reads the result back from the
// main window, the picture view and the sound player. The files must be there before the key is
// typed, because the key is what looks them up. The program is started before each test function
// or data row and stopped after it, so the remembered key and the fill index begin at 0.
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
    void extraButtonsDoNothing_data();
    void extraButtonsDoNothing();
    void pressFillsFirstThenPlaysRegions();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    void writeTone(const QString &name, double frequency);
    void type(QChar character);
    PictureView *formView(const QString &name) const { return child<PictureView>(m_fixture.mainWindow(), name); }
    PictureView *pictureView() const { return formView(QStringLiteral("pictureView")); }
    PictureView *bookButton() const { return formView(QStringLiteral("bookButton")); }
    PictureView *animationButton() const { return formView(QStringLiteral("animationButton")); }
    // The presses in these tests land elsewhere, at (150, 150) or (150, 100), so a new colour here
    // shows that the fill spread through the area. The value means something only while the
    // picture holds a bitmap.
    QRgb face() const { return pictureView()->picture().bitmap().pixel(75, 75); }

    ProgramFixture m_fixture;
};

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
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller runs on.
    QVERIFY(m_fixture.writeFile(name, bytes));
}

void TestKeyCommands::writeTone(const QString &name, double frequency)
{
    QVERIFY(ToneFile::write(m_fixture.path(name), {{frequency, 2.0}}));
}

void TestKeyCommands::type(QChar character)
{
    // The key code is 0 and the character travels in the text alone, so the window has to take it
    // from there.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    // sendEvent delivers before it returns and does not take the event over, so the event can live
    // on the stack and the caller can check the result on its next line.
    QApplication::sendEvent(m_fixture.mainWindow(), &press);
}

void TestKeyCommands::keySequences_data()
{
    // Each row needs as many digits in "played" as characters in "typed", since both are read at
    // the same index.
    QTest::addColumn<QString>("typed");
    // For every typed character: whether it started a sound.
    QTest::addColumn<QString>("played");
    QTest::addColumn<int>("lastKey");

    // The second "a" equals the remembered key and starts nothing, hence "10".
    QTest::newRow("same key twice") << "aa" << "10" << int('a');
    QTest::newRow("another key between") << "aba" << "111" << int('a');
    QTest::newRow("letter case counts") << "aA" << "11" << int('A');
    // The plus starts no sound and clears the remembered key, so the second "a" is new again. The
    // next row shows the 0 it leaves behind.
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
    // All four tones exist for every row, so a letter or space that stays silent does so because
    // of the remembered key and not for want of a file.
    writeTone("a.wav", 440);
    writeTone("A.wav", 660);
    writeTone("b.wav", 880);
    writeTone("smiley.wav", 550);

    SoundPlayer *sound = m_fixture.soundPlayer();
    for (int i = 0; i < typed.size(); ++i) {
        // A new device id is the sign of a new sound. isPlaying() or the file name could not tell,
        // because in "a+a" the first tone may still be playing when the same file starts again.
        const uint16_t before = sound->deviceId();
        type(typed[i]);
        QCOMPARE(sound->deviceId() != before, played[i] == u'1');
    }
    QCOMPARE(int(m_fixture.mainWindow()->lastKey()), lastKey);
}

void TestKeyCommands::keyShowsPictureAndPlaysSound()
{
    writeFile(QString::fromUtf8("ä.jpg"), ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    writeTone(QString::fromUtf8("ä.wav"), 440);

    // 0xE4 is the Latin-1 code of "ä"; the files are found only if that code is turned into the
    // right letter of their names.
    type(QChar(0xE4));

    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Jpeg);
    QVERIFY(!bookButton()->isVisible());
    QTRY_COMPARE(m_fixture.mainWindow()->size(), QSize(320, 240));
    QCOMPARE(m_fixture.soundPlayer()->fileName(), m_fixture.path(QString::fromUtf8("ä.wav")));
    QVERIFY(m_fixture.soundPlayer()->isPlaying());
    QCOMPARE(int(m_fixture.mainWindow()->lastKey()), 0xE4);
}

void TestKeyCommands::spaceWithoutSmileyBitmap()
{
    writeFile("a.jpg", ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    writeTone("smiley.wav", 550);
    // The JPEG hides the buttons, so when they are visible again further down, the space has
    // brought them back.
    type(u'a');
    QVERIFY(!bookButton()->isVisible());

    type(u' ');

    QVERIFY(bookButton()->isVisible());
    QVERIFY(animationButton()->isVisible());
    // No smiley bitmap was written, so picture and size stay as they were while the buttons and
    // the sound still follow the space.
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Jpeg);
    QCOMPARE(m_fixture.mainWindow()->clientSize(), QSize(320, 240));
    QCOMPARE(m_fixture.soundPlayer()->fileName(), m_fixture.path("smiley.wav"));
}

void TestKeyCommands::keysThatTypeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t";
    // The one row whose text is a printable letter: the modifier alone must keep it from acting as
    // "b".
    QTest::newRow("left alt with a letter") << int(Qt::Key_B) << int(Qt::AltModifier) << "b";
    QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << "";
}

void TestKeyCommands::keysThatTypeNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    // With both files in place, a "b" that got through would shrink the picture to 100 pixels and
    // open a sound.
    writeFile("b.bmp", ProgramFixture::encoded(plain(100, 100, qRgb(0, 0, 255)), "bmp"));
    writeTone("b.wav", 440);
    // Gives the remembered key a value that any key acted on would replace.
    m_fixture.mainWindow()->onKey('x');

    // keyClick works out the text from the key itself; the press sent after it carries exactly the
    // text of the row.
    QTest::keyClick(m_fixture.mainWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(m_fixture.mainWindow(), &press);

    QCOMPARE(int(m_fixture.mainWindow()->lastKey()), int('x'));
    QCOMPARE(pictureView()->picture().width(), 300);
    QVERIFY(!m_fixture.soundPlayer()->isOpen());
}

void TestKeyCommands::colouringBookKeys()
{
    type(u'#');
    QVERIFY(m_fixture.paletteWindow()->isVisible());
    QVERIFY(m_fixture.colouringBook()->isVisible());
    QCOMPARE(int(m_fixture.mainWindow()->lastKey()), 0);

    // The book goes away when the main window becomes active, which the window manager may grant
    // only later, hence the wait.
    m_fixture.mainWindow()->activateWindow();
    QTRY_VERIFY(!m_fixture.colouringBook()->isVisible());
    // "#" leaves no last key behind, so it opens the book every time.
    type(u'#');
    QVERIFY(m_fixture.colouringBook()->isVisible());
}

void TestKeyCommands::fillSequenceOnTheStartPicture()
{
    // Eight colours and then the first one again: the ninth press has to wrap round.
    const QList<QRgb> expected = {qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(128, 0, 128),
                                  qRgb(255, 0, 0),   qRgb(255, 255, 255), qRgb(0, 255, 255),
                                  qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    QCOMPARE(face(), qRgb(255, 255, 0));
    // Three buttons against eight colours pair them differently on each round, so the colour must
    // depend on the count of presses and not on the button.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::mousePress(pictureView(), buttons[i % 3], {}, QPoint(150, 150));
        QTest::mouseRelease(pictureView(), buttons[i % 3], {}, QPoint(150, 150));
        QCOMPARE(face(), expected[i]);
    }
    // Nine presses through eight colours leave 9 - 8 = 1, so green comes next.
    QCOMPARE(m_fixture.mainWindow()->fillIndex(), 1);

    // Both presses of a double click count, as the window system delivers them.
    QTest::mouseDClick(m_fixture.mainWindow()->windowHandle(), Qt::LeftButton, {}, QPoint(150, 150));
    // The first press of the double click fills green from index 1, the second purple from index
    // 2. Had only one counted, the face would be green.
    QCOMPARE(face(), qRgb(128, 0, 128));
}

void TestKeyCommands::pressesOnAJpegKeepTheFillIndex()
{
    writeFile("a.jpg", ProgramFixture::encoded(plain(320, 240, qRgb(0, 0, 255)), "jpeg"));
    type(u'a');
    QTest::mouseClick(pictureView(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(m_fixture.mainWindow()->fillIndex(), 0);
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Jpeg);
}

void TestKeyCommands::pressOnAnEmptyPicture()
{
    // A bitmap under a JPEG name is not accepted and leaves the view without a picture.
    writeFile("a.jpg", ProgramFixture::encoded(plain(50, 50, qRgb(0, 0, 255)), "bmp"));
    type(u'a');
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::None);

    QTest::mouseClick(pictureView(), Qt::LeftButton, {}, QPoint(200, 200));
    const QImage filled = pictureView()->picture().bitmap();
    // The press makes a bitmap of the view's 300 by 300 pixels, not of the file's 50 by 50, and
    // fills it whole with the first colour.
    QCOMPARE(filled, plain(300, 300, qRgb(0, 0, 255)));
    QTest::mouseClick(pictureView(), Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(pictureView()->picture().bitmap(), plain(300, 300, qRgb(0, 255, 0)));
}

void TestKeyCommands::extraButtonsDoNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("back") << Qt::BackButton;
    QTest::newRow("forward") << Qt::ForwardButton;
}

void TestKeyCommands::extraButtonsDoNothing()
{
    QFETCH(Qt::MouseButton, button);
    // A left press at (150, 100) after "g" fills and plays this file, as the last test shows, so
    // the same spot would betray a button that acts.
    writeTone("haare.wav", 440);
    type(u'g');
    PictureView *view = pictureView();
    const QImage before = view->picture().bitmap();

    // Qt delivers the second press of a double click as an event type of its own, so both ways in
    // are tried.
    QTest::mouseClick(view, button, {}, QPoint(150, 100));
    QTest::mouseDClick(view, button, {}, QPoint(150, 100));

    QCOMPARE(m_fixture.mainWindow()->fillIndex(), 0);
    QCOMPARE(view->picture().bitmap(), before);
    QVERIFY(!m_fixture.soundPlayer()->isOpen());
}

void TestKeyCommands::pressFillsFirstThenPlaysRegions()
{
    writeTone("haare.wav", 440);
    type(u'g');
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Bitmap);

    // One press does both: it takes the first fill colour and plays the sound of the region under
    // it.
    QTest::mouseClick(pictureView(), Qt::LeftButton, {}, QPoint(150, 100));

    QCOMPARE(face(), qRgb(0, 0, 255));
    QCOMPARE(m_fixture.soundPlayer()->fileName(), m_fixture.path("haare.wav"));
    QVERIFY(m_fixture.soundPlayer()->isPlaying());
}

PURZELBUNT_TEST_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
