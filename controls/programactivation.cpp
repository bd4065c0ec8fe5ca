// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/programactivation.h"

#include <QGuiApplication>
#include <QWidget>

ProgramActivation::ProgramActivation(QWidget *window) : QObject(window), m_window(window)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ProgramActivation::focusWindowChanged);
}

void ProgramActivation::focusWindowChanged(QWindow *now)
{
    // No focus window: another program has the focus, which leaves the record alone.
    if (!now)
        return;
    const bool first = !m_seenAny;
    const QWindow *previous = m_last;
    const bool previousWasModal = m_lastWasModal;
    m_seenAny = true;
    m_last = now;
    m_lastWasModal = now->modality() != Qt::NonModal;

    if (now != m_window->windowHandle())
        return;
    if (!first && (previous == now || previousWasModal))
        return;
    emit activated();
}
