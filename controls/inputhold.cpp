// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/inputhold.h"

#include <QApplication>
#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

InputHold::InputHold()
{
    // A filter on the application object sees events before their receivers do.
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    // Must come before the resending, or this filter would catch its own events again and grow
    // `m_held` during the loop.
    qApp->removeEventFilter(this);
    for (const Held &input : m_held) {
        // Tested anew for each event, since handling an earlier one may hide or destroy the
        // window.
        if (input.window && input.window->isVisible())
            QCoreApplication::sendEvent(input.window, input.event.get());
    }
}

bool InputHold::eventFilter(QObject *watched, QEvent *event)
{
    // Input reaches a window first, before Qt hands it to the window's widgets.
    if (!watched->isWindowType() || !isUserInput(event->type()) || QApplication::activeModalWidget())
        return false;
    // The event belongs to its sender and may be gone after delivery, so a clone is kept;
    // returning true stops the original.
    m_held.push_back({static_cast<QWindow *>(watched), std::unique_ptr<QEvent>(event->clone())});
    return true;
}
