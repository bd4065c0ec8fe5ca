// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book/palettewindow.h"

#include "ui_palettewindow.h"

#include "book/colourswatch.h"
#include "controls/spacebar.h"
#include "core/errorreport.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// The swatch colours, in the order of the swatches. The window description shows set 1.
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
// The swatch whose colour tells which set is shown.
constexpr std::size_t SetIndicator = 5;

} // namespace

PaletteWindow::PaletteWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::PaletteWindow>())
{
    // The background control makes the window frameless and gives it its shape.
    m_ui->setupUi(this);
    setFixedSize(size());
    move(517, 108);

    for (ColourSwatch *swatch : swatches()) {
        connect(swatch, &ColourSwatch::pressed, this,
                [this, swatch] { ErrorReport::guard([&] { emit colourPicked(swatch->colour()); }); });
    }
    connect(m_ui->colourSetButton, &PictureView::clicked, this,
            ErrorReport::guarded(this, &PaletteWindow::swapColourSet));
}

PaletteWindow::~PaletteWindow() = default;

std::array<ColourSwatch *, 8> PaletteWindow::swatches() const
{
    return {m_ui->swatch1, m_ui->swatch2, m_ui->swatch3, m_ui->swatch4,
            m_ui->swatch5, m_ui->swatch6, m_ui->swatch7, m_ui->swatch8};
}

void PaletteWindow::swapColourSet()
{
    const std::array<ColourSwatch *, 8> shown = swatches();
    const std::array<TColor, 8> &colours =
        shown[SetIndicator]->colour() == ColourSet1[SetIndicator] ? ColourSet2 : ColourSet1;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setColour(colours[i]);
}

void PaletteWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (SpaceBar::isReleasedBy(*event))
        ErrorReport::guard([this] { emit closeRequested(); });
}

void PaletteWindow::closeEvent(QCloseEvent *event)
{
    ErrorReport::guard([this] { emit closed(); });
    // Only hidden, as the book is: the native window, with its shape, stays,
    // and every close() comes here.
    event->ignore();
    hide();
}
