// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls/pictureview.h"

#include <optional>

// The background of a shaped window. Placed on a window, it makes that window
// frameless, covers its client area (following its size) and draws its picture
// unscaled at the top-left corner. Its stored shape (shapeResource), set while
// the window is built, becomes the shape of the window: only the shape is drawn
// and receives the mouse, clicks elsewhere reach the windows below. Dragging
// it with the left button moves the window with the pointer, once the pointer
// has moved past the platform's drag distance with the button down. A press
// and release without such a move (a tap) leave the window in place; other
// buttons do nothing.
class ShapedBackground : public PictureView {
    Q_OBJECT
    Q_PROPERTY(QString shapeResource READ shapeResource WRITE setShapeResource)

public:
    explicit ShapedBackground(QWidget *parent = nullptr);

    // The stored shape (length, then the rectangle list) in a resource file.
    // A stored length of 0 leaves the window rectangular. Damaged data is
    // reported through the error report and leaves the window rectangular too.
    QString shapeResource() const { return m_shapeResource; }
    void setShapeResource(const QString &resource);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_shapeResource;
    // While the left button is down: where it went down, in screen
    // coordinates, and that point's offset from the window's top-left corner.
    std::optional<QPointF> m_pressPosition;
    QPointF m_grabOffset;
    bool m_dragging = false;
};
