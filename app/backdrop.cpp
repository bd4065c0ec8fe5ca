// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/backdrop.h"

#include "app/xconnection.h"

#include <QApplication>
#include <QPainter>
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
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_notice(notice)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Purzelbunt"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    setAutoFillBackground(true);
    m_hidden.setSingleShot(true);
    m_hidden.setInterval(HiddenLimitMs);
    connect(&m_hidden, &QTimer::timeout, this, [this] {
        if (programBeneath())
            emit hidesProgram();
    });
}

Backdrop::~Backdrop()
{
    qApp->removeEventFilter(this);
    if (XConnection().isValid())
        qApp->removeNativeEventFilter(this);
}

void Backdrop::cover()
{
    const XConnection x;
    if (x.isValid()) {
        m_fullscreenMonitorsAtom = x.atoms({"_NET_WM_FULLSCREEN_MONITORS"}).front();
        // Every restacking of the root's children, by the window manager or
        // any other client.
        x.listenTo(x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        qApp->installNativeEventFilter(this);
    }
    qApp->installEventFilter(this);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->virtualGeometry());
    // Not showFullScreen(), which would activate it.
    setWindowState(Qt::WindowFullScreen);
    show();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            keepAbove(window);
    }
}

bool Backdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        // Queued: Qt sets the window's transient parent anew as it maps it,
        // after this event.
        if (window->isWindow())
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QWidget>(window)] {
                    if (window)
                        keepAbove(window);
                },
                Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Backdrop::keepAbove(QWidget *window)
{
    const XConnection x;
    if (!x.isValid() || !isVisible() || !window->isVisible() || !window->windowHandle()
        || window->windowType() == Qt::Popup)
        return;
    // A window with a transient parent of its own is set anew: the window
    // manager may have read it while that parent was not yet shown.
    const QWindow *parent = window->windowHandle()->transientParent();
    const auto above = xcb_window_t(parent ? parent->winId() : winId());
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &above);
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
    const XConnection x;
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

void Backdrop::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_notice.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Window).darker(180));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : rect();
    const QRect foot = screen.translated(-geometry().topLeft()).adjusted(0, 0, 0, -fontMetrics().height());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, m_notice);
}

bool Backdrop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !isVisible())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const XConnection x;
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        if (reinterpret_cast<const xcb_configure_notify_event_t *>(event)->event == x.root())
            checkStacking();
        break;
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->event == x.root())
            checkStacking();
        break;
    default:
        break;
    }
    return false;
}

void Backdrop::checkStacking()
{
    if (!programBeneath())
        m_hidden.stop();
    else if (!m_hidden.isActive())
        m_hidden.start();
}

bool Backdrop::programBeneath() const
{
    const XConnection x;
    const QList<xcb_window_t> stack = x.stack();
    const qsizetype own = stack.indexOf(x.topWindowOf(xcb_window_t(internalWinId())));
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || !window->internalWinId())
            continue;
        const xcb_window_t frame = x.topWindowOf(xcb_window_t(window->internalWinId()));
        // A window the window manager has taken off the screen is the recall's.
        if (x.isViewable(frame) && stack.indexOf(frame) < own)
            return true;
    }
    return false;
}
