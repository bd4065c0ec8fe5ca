// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qwayland-keyboard-shortcuts-inhibit-unstable-v1.h"

#include <QObject>

// The compositor's inhibition of its shortcuts for one surface of the program,
// asked for by ShortcutInhibitor: given up when this object goes. The
// compositor holds it only while the surface has the keyboard, and may never
// grant it (GNOME asks the user first); active() says when it holds.
class InhibitedSurface : public QObject, public QtWayland::zwp_keyboard_shortcuts_inhibitor_v1 {
    Q_OBJECT

public:
    explicit InhibitedSurface(::zwp_keyboard_shortcuts_inhibitor_v1 *inhibitor);
    ~InhibitedSurface() override;

    bool isActive() const { return m_active; }

signals:
    void activeChanged();

protected:
    void zwp_keyboard_shortcuts_inhibitor_v1_active() override;
    void zwp_keyboard_shortcuts_inhibitor_v1_inactive() override;

private:
    bool m_active = false;
};
