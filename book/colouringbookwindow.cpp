#include "book/colouringbookwindow.h"

#include "ui_colouringbookwindow.h"

#include "book/palettewindow.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"
#include "core/floodfill.h"
#include "core/mediapath.h"
#include "core/picture.h"
#include "core/tcolor.h"

#include <QCloseEvent>
#include <QKeyEvent>

ColouringBookWindow::ColouringBookWindow(PaletteWindow *palette, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::ColouringBookWindow>()), m_palette(palette)
{
    initBuiltinResources();
    m_ui->setupUi(this);
    // A title bar asking for no buttons and no system menu: the book closes
    // only through the program's own ways.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(87, 43);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    m_ui->page->OnMouseUp = [this](Qt::MouseButton button, int x, int y) {
        onPageReleased(button, x, y);
    };
    m_ui->pageButton1->OnClick = [this] { showPage1(); };
    m_ui->pageButton2->OnClick = [this] { showPage2(); };
    m_ui->pageButton3->OnClick = [this] { showPage3(); };
    m_ui->pageButton4->OnClick = [this] { showPage4(); };
    m_ui->pageButton5->OnClick = [this] { showPage5(); };
    m_ui->pageButton6->OnClick = [this] { showPage6(); };
    m_ui->pageButton7->OnClick = [this] { showPage7(); };
    m_ui->pageButton8->OnClick = [this] { showPage8(); };
    m_ui->pageButton9->OnClick = [this] { showPage9(); };
    m_ui->closeButton->OnClick = [this] { onCloseButtonClicked(); };
    // The space bar on the palette closes this book too.
    m_palette->setColouringBook(this);

    ErrorReport::guard([this] { initialise(); });
}

ColouringBookWindow::~ColouringBookWindow() = default;

void ColouringBookWindow::initialise()
{
    m_palette->currentColour = clWhite;
    loadPage(QStringLiteral("MB1.BMP"));
}

void ColouringBookWindow::loadPage(const QString &fileName)
{
    const QString path = mediaPath(fileName);
    if (path.isEmpty())
        return;
    // The page is replaced only once the whole file has been decoded.
    m_ui->page->setPicture(Picture::fromFile(path));
}

void ColouringBookWindow::onPageReleased(Qt::MouseButton, int x, int y)
{
    // With no page loaded yet, the canvas becomes a white page of the page
    // area's size first.
    QImage &page = m_ui->page->canvas();
    const QRgb fill = toRgb(m_palette->currentColour);
    const QPoint seed(x, y);
    // Outside the bitmap there is no colour to read and nothing to fill; black
    // pixels are the drawing's lines and are never filled.
    if (page.rect().contains(seed) && toTColor(page.pixel(seed)) != 0)
        floodFill(page, seed, fill);
    m_ui->page->changed();
}

void ColouringBookWindow::showPage1() { loadPage(QStringLiteral("MB1.BMP")); }
void ColouringBookWindow::showPage2() { loadPage(QStringLiteral("MB2.BMP")); }
void ColouringBookWindow::showPage3() { loadPage(QStringLiteral("MB3.BMP")); }
void ColouringBookWindow::showPage4() { loadPage(QStringLiteral("MB4.BMP")); }
void ColouringBookWindow::showPage5() { loadPage(QStringLiteral("MB5.BMP")); }
void ColouringBookWindow::showPage6() { loadPage(QStringLiteral("MB6.BMP")); }
void ColouringBookWindow::showPage7() { loadPage(QStringLiteral("MB7.BMP")); }
void ColouringBookWindow::showPage8() { loadPage(QStringLiteral("MB8.BMP")); }
void ColouringBookWindow::showPage9() { loadPage(QStringLiteral("MB9.BMP")); }

void ColouringBookWindow::onCloseButtonClicked()
{
    close();
}

void ColouringBookWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Holding a key down repeats releases too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    ErrorReport::guard([&] { onKeyReleased(event->key(), event->modifiers()); });
}

void ColouringBookWindow::onKeyReleased(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Space)
        close();
}

void ColouringBookWindow::closeEvent(QCloseEvent *event)
{
    ErrorReport::guard([this] { onClosed(); });
    // Closing only hides the book. Qt destroys the native window of a window
    // whose close it accepts and then sends no close event at the next close()
    // of the hidden window; taking the event and hiding here keeps the native
    // window, so every close() comes here, also on a hidden book.
    event->ignore();
    hide();
}

void ColouringBookWindow::onClosed()
{
    m_palette->close();
}
