// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

class QWidget;

// Brings the program's windows back when the window manager takes them off the
// screen while the program still shows them, by whatever way: iconified
// (ICCCM's WM_STATE, or the EWMH's hidden state), shaded, left behind on
// another desktop, or put away while the desktop is shown
// (_NET_SHOWING_DESKTOP). With the keyboard and the mouse held, nothing else
// would bring them back.
//
// It asks the window manager as a pager would: the desktop is shown no more,
// a shaded window is unshaded, the desktop of the topmost window taken away
// becomes the current one, and that window is activated, with the focus. When
// the focus leaves the program's windows for another program's or for none,
// the program's topmost window that can have it takes it back; so it does when
// no window has had the focus for half a second. Without X11 it does nothing.
class WindowRecall : public QObject, public QAbstractNativeEventFilter {
public:
    // `excluded`: a top-level window of the program that is never activated.
    explicit WindowRecall(const QWidget *excluded);
    ~WindowRecall() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // `unfocusedLong`: no window has had the focus for a while.
    void recall(bool unfocusedLong);

    const QWidget *m_excluded;
    // Coalesces the reports of all windows that one change takes away.
    QTimer m_recall;
    QTimer m_unfocused;
    QList<quint32> m_watched;
    quint32 m_wmState = 0;
    quint32 m_netWmState = 0;
    quint32 m_hiddenState = 0;
    quint32 m_shadedState = 0;
    quint32 m_stacking = 0;
    quint32 m_activeWindow = 0;
    quint32 m_desktop = 0;
    quint32 m_currentDesktop = 0;
    quint32 m_showingDesktop = 0;
};
