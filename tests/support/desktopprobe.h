// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "xlibconnection.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

// What a test reads of an X display and its window manager beyond what any
// connection asks: the stacking of the root's children as the X server
// reports each change, the changes of watched properties, the window
// manager's desktops, the requests a panel or a pager sends, and grabs of the
// keyboard and the pointer as any other client would try them.
class DesktopProbe : public XlibConnection {
public:
    explicit DesktopProbe(const QString &displayName);

    // WM_WINDOW_ROLE: what the window is for, where its client says so.
    QByteArray role(quint32 window) const;

    // _NET_CURRENT_DESKTOP, _NET_SHOWING_DESKTOP.
    int currentDesktop() const;
    bool showingDesktop() const;
    // The shown children of the root window, from the bottom up: the window
    // manager's frames, its menus, windows it does not manage.
    QList<quint32> shownTopWindows() const;

    // Counts the changes of `window`'s property `property` from now on.
    void watchProperty(quint32 window, const char *property);
    // How often it has changed since: each change counts, however quickly
    // the next one followed.
    int changesOf(quint32 window, const char *property);

    // Asks the window manager to show desktop `desktop`, or to end its showing
    // the desktop (_NET_SHOWING_DESKTOP) by bringing the windows back.
    void switchToDesktop(int desktop);
    void leaveShowingDesktop();
    // What a panel's or a pager's buttons ask of the window manager: the
    // desktop shown (_NET_SHOWING_DESKTOP), `window` iconified (ICCCM's
    // WM_CHANGE_STATE), or given a state such as "_NET_WM_STATE_SHADED".
    void showDesktop();
    void iconify(quint32 window);
    void addState(quint32 window, const char *state);
    void deleteProperty(quint32 window, const char *property);
    // The colour the screen shows at `point`.
    QRgb pixel(QPoint point) const;

    // Tries to grab the keyboard, as a window manager or a menu would.
    bool grabKeyboard();
    void ungrabKeyboard();
    // Whether another client holds the keyboard: a grab tried and at once given back.
    bool findsKeyboardHeld();
    // The same for the pointer.
    bool grabPointer();
    void ungrabPointer();
    bool findsPointerHeld();

    // Follows the stacking of the root's children from now on, as the X
    // server reports each change, so that a window beneath another for a
    // moment is seen however late the test looks; stackings() then lists the
    // shown children, from the bottom up, after each change until
    // stopRecordingStackings().
    void recordStackings();
    QList<QList<quint32>> stackings();
    void stopRecordingStackings();

protected:
    // Counts the changes of watched properties and follows the stacking.
    void eventRead(const _XEvent &event) override;

private:
    void followStacking(const _XEvent &event);

    QHash<QPair<quint32, unsigned long>, int> m_changes;
    bool m_recording = false;
    // The root's children from the bottom up, and those of them mapped.
    QList<quint32> m_stack;
    QSet<quint32> m_mapped;
    QList<QList<quint32>> m_stackings;
};
