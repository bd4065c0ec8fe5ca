// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/shortcutinhibitor.h"

#include "app/lock/backdrop.h"
#include "app/lock/inhibitedsurface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace {

constexpr int ProtocolVersion = 1;
// How long a window may have the keyboard before a compositor that has not
// granted the inhibition counts as refusing it.
constexpr int RefusalMs = 2000;

// The top-level window that has the keyboard: a child window's surface is part
// of its top-level's, which the compositor gives the keyboard.
QWindow *keyboardWindow()
{
    QWindow *window = QGuiApplication::focusWindow();
    while (window && window->parent())
        window = window->parent();
    return window;
}

} // namespace

ShortcutInhibitor::ShortcutInhibitor() : QWaylandClientExtensionTemplate(ProtocolVersion)
{
    m_refusal.setSingleShot(true);
    m_refusal.setInterval(RefusalMs);
    connect(&m_refusal, &QTimer::timeout, this, [this] {
        if (!m_stopped && !isHeld()) {
            stop();
            emit refused();
        }
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ShortcutInhibitor::watchFocus);
    // The extension binds the compositor's global from a queued call of its
    // own; queued after it, this sees whether there was one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isActive()) {
                stop();
                emit unavailable();
                return;
            }
            for (QWindow *window : QGuiApplication::topLevelWindows()) {
                if (window->isExposed() && Backdrop::topLevelWidget(window, true))
                    inhibit(window);
            }
        },
        Qt::QueuedConnection);
    qApp->installEventFilter(this);
}

ShortcutInhibitor::~ShortcutInhibitor()
{
    stop();
    if (object())
        destroy();
}

bool ShortcutInhibitor::isHeld() const
{
    const auto surface = m_surfaces.find(keyboardWindow());
    return surface != m_surfaces.end() && surface->second->isActive();
}

bool ShortcutInhibitor::eventFilter(QObject *watched, QEvent *event)
{
    if (m_stopped || !isActive() || (event->type() != QEvent::Expose && event->type() != QEvent::Hide))
        return false;
    if (!Backdrop::topLevelWidget(watched, true))
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (window->parent())
        return false;
    // A hidden window's surface is destroyed, and a new one made when it is
    // shown again: its inhibition goes with it.
    if (event->type() == QEvent::Hide)
        m_surfaces.erase(window);
    else if (!m_surfaces.contains(window) && window->isExposed())
        inhibit(window);
    return false;
}

void ShortcutInhibitor::inhibit(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *surface = static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window));
    auto *seat = static_cast<wl_seat *>(native->nativeResourceForIntegration("wl_seat"));
    if (!surface || !seat)
        return;
    auto inhibited = std::make_unique<InhibitedSurface>(inhibit_shortcuts(surface, seat));
    connect(inhibited.get(), &InhibitedSurface::activeChanged, this, &ShortcutInhibitor::watchFocus);
    m_surfaces[window] = std::move(inhibited);
    watchFocus();
}

void ShortcutInhibitor::watchFocus()
{
    // The time runs only while the program has the keyboard and the compositor
    // keeps its shortcuts: a question of the compositor's to the user takes
    // the keyboard away meanwhile.
    if (m_stopped || isHeld() || !m_surfaces.contains(keyboardWindow()))
        m_refusal.stop();
    else if (!m_refusal.isActive())
        m_refusal.start();
}

void ShortcutInhibitor::stop()
{
    m_stopped = true;
    m_refusal.stop();
    qApp->removeEventFilter(this);
    m_surfaces.clear();
}
