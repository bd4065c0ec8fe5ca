#pragma once

#include "core/tcolor.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class TMalbuch;
class TShape;
namespace Ui {
class TPalette;
}

// The colouring book's palette: a frameless window in the shape of a painter's
// palette that stays above the program's other windows, with eight swatches
// that pick the current colour and a button that swaps the two colour sets.
// Dragged by its background. Built from resources/tpalette.ui.
class TPalette : public QWidget {
    Q_OBJECT

public:
    explicit TPalette(QWidget *parent = nullptr);
    ~TPalette() override;

    // The colour the colouring book fills with: 0 when the palette is created,
    // then written by the book's creation and by every swatch press.
    TColor CurrentColor = 0;

    // The book the space bar closes along with the palette; may stay unset.
    void setMalbuch(TMalbuch *malbuch) { m_malbuch = malbuch; }

    void Shape1MouseDown(TShape *Sender, Qt::MouseButton Button, int X, int Y);
    void Image1Click();
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);

    Ui::TPalette *ui() const { return m_ui.get(); }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Shape1 .. Shape8.
    std::array<TShape *, 8> swatches() const;

    std::unique_ptr<Ui::TPalette> m_ui;
    QPointer<TMalbuch> m_malbuch;
};
