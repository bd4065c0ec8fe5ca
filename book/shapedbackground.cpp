// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book/shapedbackground.h"

#include "core/errorreport.h"
#include "core/programerror.h"
#include "core/storedshape.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

ShapedBackground::ShapedBackground(QWidget *parent) : PictureView(parent)
{
    // Placed on a form, it takes the form's frame away and its whole client area.
    if (parent) {
        parent->window()->setWindowFlag(Qt::FramelessWindowHint);
        // Wayland takes a window's mask for its input alone: outside the shape
        // the window is translucent, and cleared after the picture is drawn.
        if (QGuiApplication::platformName() == u"wayland")
            parent->window()->setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void ShapedBackground::setShapeResource(const QString &resource)
{
    m_shapeResource = resource;
    StoredShape shape;
    ErrorReport::guard([&] {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            throw FileOpenError(resource, file.errorString());
        shape = StoredShape::parse(file.readAll());
    });
    // A top-level widget's mask becomes its window's shape (on X11 through the
    // shape extension), also when the native window is created later.
    QWidget *form = window();
    if (form == this)
        return;
    if (shape.isPresent())
        form->setMask(shape.region());
    else
        form->clearMask();
}

bool ShapedBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return PictureView::eventFilter(watched, event);
}

void ShapedBackground::paintEvent(QPaintEvent *event)
{
    PictureView::paintEvent(event);
    const QWidget *form = window();
    if (form == this || form->mask().isEmpty() || !form->testAttribute(Qt::WA_TranslucentBackground))
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setClipRegion(QRegion(rect()) - form->mask().translated(-mapTo(form, QPoint())));
    painter.fillRect(rect(), Qt::transparent);
}

void ShapedBackground::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPosition = event->globalPosition();
    m_grabOffset = event->globalPosition() - window()->pos();
    m_dragging = false;
}

// The window moves itself rather than handing the move to the window manager:
// a move the window manager starts may begin after a quick press and release
// (a touchpad's tap) is over, and the window would then follow a pointer with
// no button held, with the keyboard taken away until the next click. Moving
// on the program's own motion events, only while the button is down, cannot.
void ShapedBackground::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_dragging) {
        const QPointF travelled = event->globalPosition() - *m_pressPosition;
        if (travelled.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    window()->move((event->globalPosition() - m_grabOffset).toPoint());
}

void ShapedBackground::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition.reset();
    PictureView::mouseReleaseEvent(event);
}

void ShapedBackground::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
