// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/windowrecall.h"

#include "controls/xcbconnection.h"

#include <QApplication>
#include <QWidget>

namespace {

// Long enough for the reports of all windows that one desktop switch hides.
constexpr int CoalesceMs = 100;
// How long no window may have the focus before the program takes it: longer
// than the passing moments without one while a window of the program opens
// or closes.
constexpr int UnfocusedMs = 500;
// ICCCM's WM_STATE value for a window the window manager does not show.
constexpr quint32 IconicState = 3;
// The EWMH's desktop number of a window on all desktops.
constexpr quint32 AllDesktops = 0xFFFFFFFF;
// The EWMH's source of a request that window managers obey: a pager.
constexpr quint32 PagerSource = 2;
constexpr quint32 RemoveState = 0;

} // namespace

WindowRecall::WindowRecall(const QWidget *excluded) : m_excluded(excluded)
{
    m_recall.setSingleShot(true);
    m_recall.setInterval(CoalesceMs);
    connect(&m_recall, &QTimer::timeout, this, [this] { recall(false); });
    m_unfocused.setSingleShot(true);
    m_unfocused.setInterval(UnfocusedMs);
    connect(&m_unfocused, &QTimer::timeout, this, [this] { recall(true); });
    const XcbConnection x;
    if (!x.isValid())
        return;
    const QList<xcb_atom_t> atoms =
        x.atoms({"WM_STATE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED",
                 "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW", "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP",
                 "_NET_SHOWING_DESKTOP"});
    m_wmState = atoms[0];
    m_netWmState = atoms[1];
    m_hiddenState = atoms[2];
    m_shadedState = atoms[3];
    m_stacking = atoms[4];
    m_activeWindow = atoms[5];
    m_desktop = atoms[6];
    m_currentDesktop = atoms[7];
    m_showingDesktop = atoms[8];
    m_watched = {m_wmState, m_netWmState, m_desktop, m_currentDesktop, m_showingDesktop, m_activeWindow};
    x.listenTo(x.root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    qApp->installNativeEventFilter(this);
}

WindowRecall::~WindowRecall()
{
    if (XcbConnection().isValid())
        qApp->removeNativeEventFilter(this);
}

bool WindowRecall::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && m_watched.contains(reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom))
        m_recall.start();
    return false;
}

void WindowRecall::recall(bool unfocusedLong)
{
    const XcbConnection x;
    const std::optional<quint32> current = x.cardinal(x.root(), m_currentDesktop);
    QList<xcb_window_t> away;
    QList<xcb_window_t> shown;
    QList<xcb_window_t> focusable;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget == m_excluded || !widget->isVisible() || !widget->internalWinId())
            continue;
        const auto window = xcb_window_t(widget->internalWinId());
        const QList<quint32> wmState = x.values(window, m_wmState, m_wmState);
        const QList<quint32> netWmState = x.values(window, m_netWmState, XCB_ATOM_ATOM);
        const std::optional<quint32> desktop = x.cardinal(window, m_desktop);
        if (netWmState.contains(m_shadedState))
            x.sendToWindowManager(window, m_netWmState, {RemoveState, m_shadedState, 0, PagerSource});
        const bool elsewhere = desktop && current && *desktop != AllDesktops && *desktop != *current;
        if ((!wmState.isEmpty() && wmState.front() == IconicState) || netWmState.contains(m_hiddenState) || elsewhere)
            away << window;
        shown << window;
        // The focus goes back to a window with keys of its own: not a tool
        // window, nor one that a modal window blocks.
        const QWidget *modal = QApplication::activeModalWidget();
        if (!widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && widget->windowType() != Qt::Tool
            && (!modal || modal == widget))
            focusable << window;
    }
    if (!shown.isEmpty() && x.cardinal(x.root(), m_showingDesktop).value_or(0) != 0)
        x.sendToWindowManager(x.root(), m_showingDesktop, {0});
    // A window taken away comes back; else, when the focus has gone to
    // another program, the program takes it back: with the keyboard held, a
    // key for another program's window would do nothing. No window with the
    // focus is a passing state while one of the program's windows opens or
    // closes; it is acted on when it lasts.
    const QList<quint32> active = x.values(x.root(), m_activeWindow, XCB_ATOM_WINDOW);
    const bool unfocused = active.isEmpty() || active.front() == XCB_WINDOW_NONE
                           || active.front() == xcb_window_t(m_excluded->internalWinId());
    if (!unfocused || focusable.isEmpty())
        m_unfocused.stop();
    else if (!unfocusedLong && !m_unfocused.isActive())
        m_unfocused.start();
    const bool focusElsewhere = (unfocused && unfocusedLong) || (!unfocused && !shown.contains(active.front()));
    const QList<xcb_window_t> candidates = !away.isEmpty() ? away : focusElsewhere ? focusable : QList<xcb_window_t>();
    if (candidates.isEmpty()) {
        x.flush();
        return;
    }

    // The topmost of them by the window manager's stacking, else any.
    xcb_window_t target = candidates.last();
    const QList<quint32> stacking = x.values(x.root(), m_stacking, XCB_ATOM_WINDOW);
    for (auto window = stacking.crbegin(); window != stacking.crend(); ++window) {
        if (candidates.contains(*window)) {
            target = *window;
            break;
        }
    }
    // Some window managers activate no window of another desktop: its desktop
    // is made the current one first.
    const std::optional<quint32> desktop = x.cardinal(target, m_desktop);
    if (desktop && *desktop != AllDesktops && desktop != current)
        x.sendToWindowManager(x.root(), m_currentDesktop, {*desktop, XCB_CURRENT_TIME});
    x.sendToWindowManager(target, m_activeWindow, {PagerSource, XCB_CURRENT_TIME});
    x.flush();
}
