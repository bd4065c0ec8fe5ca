#include "book/tpalette.h"

#include "ui_tpalette.h"

#include "book/tmalbuch.h"
#include "book/tshape.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"

#include <QKeyEvent>

#include <array>

namespace {

// The swatch colours, Shape1 .. Shape8. The window description shows set 1.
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

TPalette::TPalette(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::TPalette>())
{
    InitBuiltinResources();
    // The background control makes the window frameless and gives it its shape.
    m_ui->setupUi(this);
    setFixedSize(size());
    move(517, 108);

    for (TShape *shape : swatches()) {
        shape->OnMouseDown = [this, shape](Qt::MouseButton button, int x, int y) {
            Shape1MouseDown(shape, button, x, y);
        };
    }
    m_ui->Image1->OnClick = [this] { Image1Click(); };
}

TPalette::~TPalette() = default;

std::array<TShape *, 8> TPalette::swatches() const
{
    return {m_ui->Shape1, m_ui->Shape2, m_ui->Shape3, m_ui->Shape4,
            m_ui->Shape5, m_ui->Shape6, m_ui->Shape7, m_ui->Shape8};
}

void TPalette::Shape1MouseDown(TShape *Sender, Qt::MouseButton, int, int)
{
    CurrentColor = Sender->brushColor();
}

void TPalette::Image1Click()
{
    const std::array<TColor, 8> &colours =
        m_ui->Shape6->brushColor() == ColourSet1[5] ? ColourSet2 : ColourSet1;
    const std::array<TShape *, 8> shapes = swatches();
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->setBrushColor(colours[i]);
}

void TPalette::keyReleaseEvent(QKeyEvent *event)
{
    // Holding a key down repeats releases too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    ErrorReport::guard([&] { FormKeyUp(event->key(), event->modifiers()); });
}

void TPalette::FormKeyUp(int Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Space)
        return;
    close();
    if (m_malbuch)
        m_malbuch->close();
}
