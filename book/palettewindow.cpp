#include "book/palettewindow.h"

#include "ui_palettewindow.h"

#include "book/colouringbookwindow.h"
#include "book/colourswatch.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"

#include <QKeyEvent>

#include <array>

namespace {

// The swatch colours, swatch1 .. swatch8. The window description shows set 1.
constexpr std::array<TColor, 8> ColourSet1 = {
    0xFFFF00, // aqua
    0x0000FF, // red
    0xFF0000, // blue
    0xFF00FF, // fuchsia
    0x00FF00, // lime
    0x00FFFF, // yellow
    0x000080, // maroon
    0x808080, // grey
};
constexpr std::array<TColor, 8> ColourSet2 = {
    0x800080, // purple
    0x404080, // brown
    0x804000, // dark blue
    0x8000FF, // pink
    0x008000, // green
    0xFFFFFF, // white
    0x0080FF, // orange
    0xC0C0C0, // silver
};

} // namespace

PaletteWindow::PaletteWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::PaletteWindow>())
{
    initBuiltinResources();
    // The background control makes the window frameless and gives it its shape.
    m_ui->setupUi(this);
    setFixedSize(size());
    move(517, 108);

    for (ColourSwatch *shape : swatches()) {
        shape->OnMouseDown = [this, shape](Qt::MouseButton button, int x, int y) {
            pickColour(shape, button, x, y);
        };
    }
    m_ui->colourSetButton->OnClick = [this] { swapColourSet(); };
}

PaletteWindow::~PaletteWindow() = default;

std::array<ColourSwatch *, 8> PaletteWindow::swatches() const
{
    return {m_ui->swatch1, m_ui->swatch2, m_ui->swatch3, m_ui->swatch4,
            m_ui->swatch5, m_ui->swatch6, m_ui->swatch7, m_ui->swatch8};
}

void PaletteWindow::pickColour(ColourSwatch *sender, Qt::MouseButton, int, int)
{
    currentColour = sender->colour();
}

void PaletteWindow::swapColourSet()
{
    const std::array<TColor, 8> &colours =
        m_ui->swatch6->colour() == ColourSet1[5] ? ColourSet2 : ColourSet1;
    const std::array<ColourSwatch *, 8> shapes = swatches();
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->setColour(colours[i]);
}

void PaletteWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Holding a key down repeats releases too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    ErrorReport::guard([&] { onKeyReleased(event->key(), event->modifiers()); });
}

void PaletteWindow::onKeyReleased(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Space)
        return;
    close();
    if (m_colouringBook)
        m_colouringBook->close();
}
