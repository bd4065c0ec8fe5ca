// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/inhibitedsurface.h"

// Turns the compositor's active and inactive events into a flag and a signal for
// ShortcutInhibitor.
InhibitedSurface::InhibitedSurface(::zwp_keyboard_shortcuts_inhibitor_v1 *inhibitor)
    : QtWayland::zwp_keyboard_shortcuts_inhibitor_v1(inhibitor)
{
}

InhibitedSurface::~InhibitedSurface()
{
    destroy();
}

void InhibitedSurface::zwp_keyboard_shortcuts_inhibitor_v1_active()
{
    m_active = true;
    emit activeChanged();
}

void InhibitedSurface::zwp_keyboard_shortcuts_inhibitor_v1_inactive()
{
    // Cleared before the signal, which runs watchFocus(): that reads the flag through isHeld() and
    // may restart the refusal timer.
    m_active = false;
    emit activeChanged();
}
