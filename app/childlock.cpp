/*
 * Puts the backdrop on the screen first, then builds the recall and the keyboard grab on it. When
 * the grab reports a refusal, the recall and the backdrop are withdrawn and the program runs on.
 */
#include "app/childlock.h"

#include "app/backdrop.h"
#include "app/keyboardgrab.h"
#include "app/windowrecall.h"

#include <cstdio>

namespace {

// The smiley's yellow, paled: calm over a whole screen.
const QColor backdropColour(255, 244, 200);

} // namespace

ChildLock::ChildLock() : m_backdrop(std::make_unique<Backdrop>(backdropColour))
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fputs("purzelbunt: on a Wayland desktop the desktop's own shortcuts still work; "
                   "the lock keeps the keys only from other X programs\n",
                   stderr);
    m_backdrop->show();
    m_recall = std::make_unique<WindowRecall>(m_backdrop.get());
    m_grab = std::make_unique<KeyboardGrab>(m_backdrop.get());
    connect(m_grab.get(), &KeyboardGrab::refused, this, [this](const QString &reason) {
        std::fprintf(stderr, "purzelbunt: the keyboard cannot be locked (%s); running unlocked\n",
                     reason.toLocal8Bit().constData());
        // The grab itself stays: it is still emitting the signal that runs this.
        m_recall.reset();
        m_backdrop->hide();
    });
}

ChildLock::~ChildLock() = default;
