#include "controls/programactivation.h"

#include "core/errorreport.h"

#include <QGuiApplication>
#include <QWidget>

ProgramActivation::ProgramActivation(QWidget *window, std::function<void()> activated)
    : QObject(window), m_window(window), m_activated(std::move(activated))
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
    ErrorReport::guard(m_activated);
}
