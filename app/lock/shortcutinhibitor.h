// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qwayland-keyboard-shortcuts-inhibit-unstable-v1.h"

#include <QTimer>
#include <QWaylandClientExtensionTemplate>

#include <map>
#include <memory>

class InhibitedSurface;
class QWindow;

// The child lock on a Wayland compositor (the program runs on Qt's wayland
// platform): the compositor is asked, through the keyboard-shortcuts-inhibit
// protocol, to hand every key to the program, its own shortcuts included,
// while a window of the program has the keyboard. Each top-level window's
// surface is asked for as it is shown (a hidden window's surface is gone).
//
// unavailable() is emitted when the compositor does not offer the protocol;
// refused() when a window of the program has had the keyboard for two seconds
// without the compositor holding its shortcuts back (GNOME asks the user, who
// may deny it). Either comes once, and then nothing is asked any more.
class ShortcutInhibitor : public QWaylandClientExtensionTemplate<ShortcutInhibitor>,
                          public QtWayland::zwp_keyboard_shortcuts_inhibit_manager_v1 {
    Q_OBJECT

public:
    ShortcutInhibitor();
    ~ShortcutInhibitor() override;

    // Whether the compositor holds its shortcuts for the window that has the keyboard.
    bool isHeld() const;

signals:
    void unavailable();
    void refused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void inhibit(QWindow *window);
    void watchFocus();
    void stop();

    std::map<QWindow *, std::unique_ptr<InhibitedSurface>> m_surfaces;
    QTimer m_refusal;
    bool m_stopped = false;
};
