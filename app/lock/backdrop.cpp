// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/backdrop.h"

#include "controls/xcbconnection.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// How long a window of the program may lie beneath the backdrop: the window
// manager learns of a new window's transient parent just after it maps it.
constexpr int HiddenLimitMs = 1000;

} // namespace

Backdrop::Backdrop(const QColor &colour, const QString &notice)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_colour(colour),
      m_noticeText(notice)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Purzelbunt"));
    // The X server fills the backdrop with its colour: Qt paints nothing on
    // it, which would cost a screen-sized buffer and tens of milliseconds at
    // the start (the notice has a small window of its own).
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUpdatesEnabled(false);
    // A burst of restackings, as at the start, is checked once.
    m_stackingChanged.setSingleShot(true);
    m_stackingChanged.setInterval(0);
    connect(&m_stackingChanged, &QTimer::timeout, this, &Backdrop::checkStacking);
    m_hidden.setSingleShot(true);
    m_hidden.setInterval(HiddenLimitMs);
    connect(&m_hidden, &QTimer::timeout, this, [this] {
        if (!windowsBeneath().isEmpty())
            emit hidesProgram();
    });
}

Backdrop::~Backdrop()
{
    qApp->removeEventFilter(this);
    if (XcbConnection().isValid())
        qApp->removeNativeEventFilter(this);
}

void Backdrop::cover()
{
    const XcbConnection x;
    qApp->installEventFilter(this);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->virtualGeometry());
    if (x.isValid()) {
        // One round trip for all the names the lock needs here, made while
        // Qt creates the native window. The requests to the window manager
        // are the lock's own two and those that reach the program through
        // the root (see nativeEventFilter()).
        const QList<xcb_intern_atom_cookie_t> names = x.askAtoms({"WM_WINDOW_ROLE", "WM_PROTOCOLS", "WM_TAKE_FOCUS"});
        const QList<xcb_intern_atom_cookie_t> requests =
            x.askAtoms({"_NET_WM_FULLSCREEN_MONITORS", "_NET_RESTACK_WINDOW", "_KDE_WM_CHANGE_STATE",
                        "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP", "_NET_SHOWING_DESKTOP", "_NET_REQUEST_FRAME_EXTENTS",
                        "_NET_CLOSE_WINDOW", "_NET_MOVERESIZE_WINDOW", "_NET_WM_MOVERESIZE"});
        const auto window = xcb_window_t(winId());
        const QList<xcb_atom_t> atoms = x.atoms(names);
        m_roleAtom = atoms[0];
        m_protocolsAtom = atoms[1];
        m_takeFocusAtom = atoms[2];
        m_windowManagerRequests = x.atoms(requests);
        m_fullscreenMonitorsAtom = m_windowManagerRequests[0];
        m_restackAtom = m_windowManagerRequests[1];

        const uint32_t background = x.pixel(window, m_colour);
        xcb_change_window_attributes(x.get(), window, XCB_CW_BACK_PIXEL, &background);
        markLockWindow(window, "backdrop");
    }
    // Not showFullScreen(), which would activate it.
    setWindowState(Qt::WindowFullScreen);
    show();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            setTransientParent(window);
    }
}

void Backdrop::markLockWindow(quint32 window, const char *role) const
{
    const XcbConnection x;
    if (!x.isValid())
        return;
    // What it is for (ICCCM's WM_WINDOW_ROLE), for tools and tests that look
    // at the display.
    x.setString(window, m_roleAtom, role);
    // It may not take the focus: without WM_TAKE_FOCUS among its protocols,
    // window managers that offer the focus to any window that asks for that
    // (KWin) leave it alone, as the others do.
    QList<quint32> protocols = x.values(window, m_protocolsAtom, XCB_ATOM_ATOM);
    protocols.removeAll(m_takeFocusAtom);
    x.setValues(window, m_protocolsAtom, XCB_ATOM_ATOM, protocols);
}

QWidget *Backdrop::topLevelWidget(const QObject *object, bool byWindow)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QObject *candidate = byWindow ? static_cast<const QObject *>(widget->windowHandle()) : widget;
        if (candidate && candidate == object)
            return widget;
    }
    return nullptr;
}

bool Backdrop::eventFilter(QObject *watched, QEvent *event)
{
    // Objects are compared, not asked: the filter sees every object of the
    // process, the browser engine's among them.
    if (event->type() == QEvent::Expose && !m_programShown && isVisible()) {
        // The notice is made once another window of the program is shown, so
        // that its first use of a font does not hold up the program's start.
        const QWidget *window = topLevelWidget(watched, true);
        if (window && window != this && window != m_notice.get()) {
            // All of it after the window has painted itself: this filter
            // sees its exposure before the window does.
            m_programShown = true;
            QMetaObject::invokeMethod(this, &Backdrop::showNotice, Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, &Backdrop::watchStacking, Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, &Backdrop::programShown, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::Show) {
        // A widget's show event comes first, its native window's just before
        // Qt maps it.
        if (QWidget *window = topLevelWidget(watched, false); window && window != this) {
            nameTransientParent(window);
            if (!isNamedAtMap(window))
                nameTransientParentLater(window);
            // An owner shown after its windows: they are named for it anew.
            for (auto owned = m_owners.cbegin(); owned != m_owners.cend(); ++owned) {
                if (owned.value() == window)
                    nameTransientParentLater(owned.key());
            }
        } else if (const QWidget *mapped = topLevelWidget(watched, true);
                   mapped && isNamedAtMap(mapped) && !m_serverHeld) {
            holdServer();
        }
    } else if (event->type() == QEvent::ShowToParent) {
        // Sent after the map, with nothing of the program's own between: the
        // widget's own show event came before the hold.
        QWidget *window = topLevelWidget(watched, false);
        if (window && window != this && m_serverHeld) {
            setTransientParent(window);
            releaseServer();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Backdrop::watchStacking()
{
    // Every restacking of the root's children, by the window manager or any
    // other client, from now on; and the stacking as it is now.
    const XcbConnection x;
    if (x.isValid()) {
        x.listenTo(x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        qApp->installNativeEventFilter(this);
    }
    m_stackingChanged.start();
}

bool Backdrop::isNamedAtMap(const QWidget *window) const
{
    // Qt clears WM_TRANSIENT_FOR of a plain top-level window as it maps it
    // (it names a dialog's or a tool window's itself). Such a window is named
    // again before the window manager reads it, with the X server held from
    // just before the map until then (see ShowToParent): mapped as a window
    // transient for the backdrop, it comes above it at once, not beneath it
    // until a later naming.
    return window != this && window != m_notice.get() && isVisible() && window->windowType() == Qt::Window
           && XcbConnection().isValid();
}

void Backdrop::holdServer()
{
    const XcbConnection x;
    if (!x.isValid())
        return;
    xcb_grab_server(x.get());
    m_serverHeld = true;
    // Should no ShowToParent follow, the server is given back at once.
    QMetaObject::invokeMethod(this, &Backdrop::releaseServer, Qt::QueuedConnection);
}

void Backdrop::releaseServer()
{
    if (!m_serverHeld)
        return;
    m_serverHeld = false;
    const XcbConnection x;
    xcb_ungrab_server(x.get());
    x.flush();
}

void Backdrop::keepAbove(QWidget *window, QWidget *owner)
{
    m_owners.insert(window, owner);
}

void Backdrop::nameTransientParent(QWidget *window)
{
    // Qt names a window's transient parent as it maps it, before the window
    // manager reads it: the window comes above the backdrop from its first
    // moment. It is set on each showing: a window whose close Qt accepts gets
    // a new native window at its next showing. An owner shown after its
    // window gets its native window now.
    QWindow *handle = window->windowHandle();
    if (!handle || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    if (QWidget *owner = m_owners.value(window)) {
        owner->winId();
        handle->setTransientParent(owner->windowHandle());
    } else if (!handle->transientParent()) {
        handle->setTransientParent(windowHandle());
    }
}

void Backdrop::nameTransientParentLater(QWidget *window)
{
    // Queued: Qt sets the window's transient parent anew as it maps it,
    // after its show event.
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QWidget>(window)] {
            if (window)
                setTransientParent(window);
        },
        Qt::QueuedConnection);
}

void Backdrop::setTransientParent(QWidget *window)
{
    const XcbConnection x;
    if (!x.isValid() || !isVisible() || !window->isVisible() || !window->windowHandle()
        || window->windowType() == Qt::Popup)
        return;
    // A window kept above an owner is transient for it; one with a transient
    // parent of its own keeps it, named anew: the window manager may have
    // read it while that parent was not yet shown.
    const QWindow *transientParent = window->windowHandle()->transientParent();
    QWidget *owner = m_owners.value(window);
    const auto parent = xcb_window_t(owner             ? owner->winId()
                                     : transientParent ? transientParent->winId()
                                                       : winId());
    x.setValues(xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {parent});
    x.flush();
}

void Backdrop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    spanAllMonitors();
}

void Backdrop::spanAllMonitors()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const XcbConnection x;
    if (!x.isValid() || screens.size() < 2)
        return;
    // The monitors whose edges are the desktop's top, bottom, left and right,
    // by their index as the window manager counts them (Xinerama's order,
    // which is the order Qt has them in).
    auto edge = [&](auto less) {
        return quint32(std::min_element(screens.begin(), screens.end(), less) - screens.begin());
    };
    const quint32 top = edge([](QScreen *a, QScreen *b) { return a->geometry().top() < b->geometry().top(); });
    const quint32 bottom =
        edge([](QScreen *a, QScreen *b) { return a->geometry().bottom() > b->geometry().bottom(); });
    const quint32 left = edge([](QScreen *a, QScreen *b) { return a->geometry().left() < b->geometry().left(); });
    const quint32 right = edge([](QScreen *a, QScreen *b) { return a->geometry().right() > b->geometry().right(); });
    // The EWMH's source of a request from an ordinary application.
    constexpr quint32 applicationSource = 1;
    x.sendToWindowManager(xcb_window_t(winId()), m_fullscreenMonitorsAtom, {top, bottom, left, right, applicationSource});
    x.flush();
}

void Backdrop::showNotice()
{
    if (!isVisible())
        return;
    if (!m_notice) {
        m_notice = std::make_unique<QLabel>(m_noticeText, nullptr,
                                            Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
        m_notice->setWindowTitle(QStringLiteral("Purzelbunt"));
        QPalette colours = m_notice->palette();
        colours.setColor(QPalette::Window, m_colour);
        colours.setColor(QPalette::WindowText, m_colour.darker(180));
        m_notice->setPalette(colours);
        m_notice->setAutoFillBackground(true);
        m_notice->setMargin(4);
        markLockWindow(quint32(m_notice->winId()), "notice");
    }
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : geometry();
    m_notice->adjustSize();
    m_notice->move(screen.center().x() - m_notice->width() / 2, screen.bottom() - 2 * m_notice->height());
    m_notice->show();
}

void Backdrop::hideEvent(QHideEvent *event)
{
    if (m_notice)
        m_notice->hide();
    QWidget::hideEvent(event);
}

bool Backdrop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Requests to the window manager about the program's windows, sent to
    // the root by the lock, the window manager or a pager, reach the program
    // too since the backdrop listens to the root: they are not Qt's, which
    // would print a warning for each.
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
        && m_windowManagerRequests.contains(reinterpret_cast<const xcb_client_message_event_t *>(event)->type))
        return true;
    if (!isVisible())
        return false;
    // Every event of the program passes here: only the root's restackings
    // and maps are looked at further.
    xcb_window_t heard;
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        heard = reinterpret_cast<const xcb_configure_notify_event_t *>(event)->event;
        break;
    case XCB_MAP_NOTIFY:
        heard = reinterpret_cast<const xcb_map_notify_event_t *>(event)->event;
        break;
    default:
        return false;
    }
    if (heard == XcbConnection().root())
        m_stackingChanged.start();
    return false;
}

void Backdrop::checkStacking()
{
    if (!isVisible())
        return;
    raiseAboveOwners();
    const QList<QWidget *> beneath = windowsBeneath();
    if (beneath.isEmpty()) {
        m_hidden.stop();
        m_repaired.clear();
        return;
    }
    // Each window beneath is named transient for its parent anew and
    // restacked above the backdrop as a pager asks, once; when it stays
    // beneath all the same, the backdrop gives up.
    const XcbConnection x;
    for (QWidget *window : beneath) {
        if (m_repaired.contains(window))
            continue;
        m_repaired << window;
        setTransientParent(window);
        constexpr quint32 pagerSource = 2;
        x.sendToWindowManager(xcb_window_t(window->winId()), m_restackAtom,
                              {pagerSource, xcb_window_t(winId()), XCB_STACK_MODE_ABOVE});
    }
    x.flush();
    if (!m_hidden.isActive())
        m_hidden.start();
}

void Backdrop::raiseAboveOwners() const
{
    // Some window managers (xfwm4, IceWM) keep a window in the place it had
    // before its transient parent was mapped: it is restacked above it as a
    // pager asks (_NET_RESTACK_WINDOW), which they honour across layers.
    const XcbConnection x;
    QList<xcb_window_t> stack;
    for (auto owned = m_owners.cbegin(); owned != m_owners.cend(); ++owned) {
        if (!owned.key()->isVisible() || !owned.value()->isVisible())
            continue;
        if (stack.isEmpty())
            stack = x.stack();
        const auto window = xcb_window_t(owned.key()->winId());
        const auto owner = xcb_window_t(owned.value()->winId());
        if (stack.indexOf(x.topWindowOf(window)) < stack.indexOf(x.topWindowOf(owner))) {
            constexpr quint32 pagerSource = 2;
            x.sendToWindowManager(window, m_restackAtom, {pagerSource, owner, XCB_STACK_MODE_ABOVE});
            // And as the window's own client asks, which IceWM answers.
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(x.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            x.flush();
        }
    }
}

QList<QWidget *> Backdrop::windowsBeneath() const
{
    const XcbConnection x;
    const QList<xcb_window_t> stack = x.stack();
    const qsizetype own = stack.indexOf(x.topWindowOf(xcb_window_t(internalWinId())));
    QList<QWidget *> beneath;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == this || window == m_notice.get() || !window->isVisible() || !window->internalWinId())
            continue;
        const xcb_window_t frame = x.topWindowOf(xcb_window_t(window->internalWinId()));
        // A window the window manager has taken off the screen is the recall's.
        if (x.isViewable(frame) && stack.indexOf(frame) < own)
            beneath << window;
    }
    return beneath;
}
