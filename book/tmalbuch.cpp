#include "book/tmalbuch.h"

#include "ui_tmalbuch.h"

#include "book/tpalette.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"
#include "core/floodfill.h"
#include "core/mediapath.h"
#include "core/picture.h"
#include "core/tcolor.h"

#include <QCloseEvent>
#include <QKeyEvent>

TMalbuch::TMalbuch(TPalette *palette, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TMalbuch>()), m_palette(palette)
{
    InitBuiltinResources();
    m_ui->setupUi(this);
    // A title bar asking for no buttons and no system menu: the book closes
    // only through the program's own ways.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(87, 43);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    m_ui->Image1->OnMouseUp = [this](Qt::MouseButton button, int x, int y) {
        Image1MouseUp(button, x, y);
    };
    m_ui->Image2->OnClick = [this] { Image2Click(); };
    m_ui->Image3->OnClick = [this] { Image3Click(); };
    m_ui->Image4->OnClick = [this] { Image4Click(); };
    m_ui->Image5->OnClick = [this] { Image5Click(); };
    m_ui->Image6->OnClick = [this] { Image6Click(); };
    m_ui->Image7->OnClick = [this] { Image7Click(); };
    m_ui->Image8->OnClick = [this] { Image8Click(); };
    m_ui->Image9->OnClick = [this] { Image9Click(); };
    m_ui->Image10->OnClick = [this] { Image10Click(); };
    m_ui->Image11->OnClick = [this] { Image11Click(); };
    // The space bar on the palette closes this book too.
    m_palette->setMalbuch(this);

    ErrorReport::guard([this] { FormCreate(); });
}

TMalbuch::~TMalbuch() = default;

void TMalbuch::FormCreate()
{
    m_palette->CurrentColor = clWhite;
    LoadPage(QStringLiteral("MB1.BMP"));
}

void TMalbuch::LoadPage(const QString &FileName)
{
    const QString path = MediaPath(FileName);
    if (path.isEmpty())
        return;
    // The page is replaced only once the whole file has been decoded.
    m_ui->Image1->setPicture(Picture::fromFile(path));
}

void TMalbuch::Image1MouseUp(Qt::MouseButton, int X, int Y)
{
    // With no page loaded yet, the canvas becomes a white page of the page
    // area's size first.
    QImage &page = m_ui->Image1->Canvas();
    const QRgb fill = TColorToRgb(m_palette->CurrentColor);
    const QPoint seed(X, Y);
    // Outside the bitmap there is no colour to read and nothing to fill; black
    // pixels are the drawing's lines and are never filled.
    if (page.rect().contains(seed) && RgbToTColor(page.pixel(seed)) != 0)
        FloodFill(page, seed, fill);
    m_ui->Image1->changed();
}

void TMalbuch::Image2Click() { LoadPage(QStringLiteral("MB1.BMP")); }
void TMalbuch::Image3Click() { LoadPage(QStringLiteral("MB2.BMP")); }
void TMalbuch::Image4Click() { LoadPage(QStringLiteral("MB3.BMP")); }
void TMalbuch::Image5Click() { LoadPage(QStringLiteral("MB4.BMP")); }
void TMalbuch::Image6Click() { LoadPage(QStringLiteral("MB5.BMP")); }
void TMalbuch::Image7Click() { LoadPage(QStringLiteral("MB6.BMP")); }
void TMalbuch::Image8Click() { LoadPage(QStringLiteral("MB7.BMP")); }
void TMalbuch::Image9Click() { LoadPage(QStringLiteral("MB8.BMP")); }
void TMalbuch::Image10Click() { LoadPage(QStringLiteral("MB9.BMP")); }

void TMalbuch::Image11Click()
{
    close();
}

void TMalbuch::keyReleaseEvent(QKeyEvent *event)
{
    // Holding a key down repeats releases too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    ErrorReport::guard([&] { FormKeyUp(event->key(), event->modifiers()); });
}

void TMalbuch::FormKeyUp(int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Space)
        close();
}

void TMalbuch::closeEvent(QCloseEvent *event)
{
    ErrorReport::guard([this] { FormClose(); });
    // Closing only hides the book. Qt destroys the native window of a window
    // whose close it accepts and then sends no close event at the next close()
    // of the hidden window; taking the event and hiding here keeps the native
    // window, so every close() comes here, also on a hidden book.
    event->ignore();
    hide();
}

void TMalbuch::FormClose()
{
    m_palette->close();
}
