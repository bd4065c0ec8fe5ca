#pragma once

#include "core/tcolor.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class ColouringBookWindow;
class ColourSwatch;
namespace Ui {
class PaletteWindow;
}

// The colouring book's palette: a frameless window in the shape of a painter's
// palette that stays above the program's other windows, with eight swatches
// that pick the current colour and a button that swaps the two colour sets.
// Dragged by its background. Built from resources/palettewindow.ui.
class PaletteWindow : public QWidget {
    Q_OBJECT

public:
    explicit PaletteWindow(QWidget *parent = nullptr);
    ~PaletteWindow() override;

    // The colour the colouring book fills with: 0 when the palette is created,
    // then written by the book's creation and by every swatch press.
    TColor currentColour = 0;

    // The book the space bar closes along with the palette; may stay unset.
    void setColouringBook(ColouringBookWindow *malbuch) { m_colouringBook = malbuch; }

    void pickColour(ColourSwatch *sender, Qt::MouseButton button, int x, int y);
    void swapColourSet();
    void onKeyReleased(int key, Qt::KeyboardModifiers modifiers);

    Ui::PaletteWindow *ui() const { return m_ui.get(); }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // swatch1 .. swatch8.
    std::array<ColourSwatch *, 8> swatches() const;

    std::unique_ptr<Ui::PaletteWindow> m_ui;
    QPointer<ColouringBookWindow> m_colouringBook;
};
