// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tcolor.h"

#include <QWidget>

// An ellipse that fills the control's rectangle, painted in its colour with no
// outline. A press of any mouse button anywhere in the rectangle, the corners
// outside the ellipse included, emits pressed(); so does the second press of a
// double click.
class ColourSwatch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint colour READ colour WRITE setColour)

public:
    explicit ColourSwatch(QWidget *parent = nullptr);

    TColor colour() const { return m_colour; }
    void setColour(TColor colour);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TColor m_colour = clWhite;
};
