// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tcolor.h"

#include <QWidget>

#include <array>
#include <memory>

class ColourSwatch;
namespace Ui {
class PaletteWindow;
}

// The colouring book's palette: a frameless window in the shape of a painter's
// palette that stays above the program's other windows, with eight swatches
// that pick a colour and a button that swaps the two colour sets. Dragged by
// its background. Built from palettewindow.ui.
class PaletteWindow : public QWidget {
    Q_OBJECT

public:
    explicit PaletteWindow(QWidget *parent = nullptr);
    ~PaletteWindow() override;

    // Gives the eight swatches the other colour set: the second one when the
    // sixth swatch shows the first set's yellow, the first one otherwise.
    void swapColourSet();

signals:
    // A press on a swatch picked its colour.
    void colourPicked(TColor colour);
    // The space bar was released on the palette: palette and book should go.
    void closeRequested();
    // Emitted at every close() of the palette, the window manager's (its close
    // key or button) included, also when it is already hidden.
    void closed();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // In the order of the colour sets.
    std::array<ColourSwatch *, 8> swatches() const;

    std::unique_ptr<Ui::PaletteWindow> m_ui;
};
