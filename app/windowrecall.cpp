#include "app/windowrecall.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

// Long enough for the reports of all windows that one desktop switch hides.
constexpr int CoalesceMs = 100;
// ICCCM's WM_STATE value for a window the window manager does not show.
constexpr quint32 IconicState = 3;
// The EWMH's desktop number of a window on all desktops.
constexpr quint32 AllDesktops = 0xFFFFFFFF;
// The EWMH's source of an activation that window managers obey: a pager.
constexpr quint32 PagerSource = 2;

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The value of the CARDINAL property `property` of `window`.
std::optional<quint32> cardinal(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<quint32> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const quint32 *>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// Sends the window manager the request `type` about `window`, with `value` and
// the current time as its data, as the EWMH asks.
void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                quint32 value)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = value;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

} // namespace

WindowRecall::WindowRecall(const QWidget *excluded) : m_excluded(excluded)
{
    m_recall.setSingleShot(true);
    m_recall.setInterval(CoalesceMs);
    connect(&m_recall, &QTimer::timeout, this, &WindowRecall::recall);
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    m_wmStateAtom = internAtom(connection, "WM_STATE");
    m_stackingAtom = internAtom(connection, "_NET_CLIENT_LIST_STACKING");
    m_activeWindowAtom = internAtom(connection, "_NET_ACTIVE_WINDOW");
    m_desktopAtom = internAtom(connection, "_NET_WM_DESKTOP");
    m_currentDesktopAtom = internAtom(connection, "_NET_CURRENT_DESKTOP");
    qApp->installNativeEventFilter(this);
}

WindowRecall::~WindowRecall()
{
    if (x11Connection())
        qApp->removeNativeEventFilter(this);
}

bool WindowRecall::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == m_wmStateAtom)
        m_recall.start();
    return false;
}

void WindowRecall::recall()
{
    xcb_connection_t *connection = x11Connection();
    QList<xcb_window_t> away;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget == m_excluded || !widget->isVisible() || !widget->internalWinId())
            continue;
        const auto window = xcb_window_t(widget->internalWinId());
        xcb_get_property_reply_t *state = xcb_get_property_reply(
            connection, xcb_get_property(connection, false, window, m_wmStateAtom, m_wmStateAtom, 0, 1), nullptr);
        if (state && state->format == 32 && xcb_get_property_value_length(state) >= 4
            && *static_cast<const quint32 *>(xcb_get_property_value(state)) == IconicState)
            away << window;
        std::free(state);
    }
    if (away.isEmpty())
        return;

    // The topmost of them by the window manager's stacking, else any.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_window_t target = away.last();
    xcb_get_property_reply_t *stacking = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, m_stackingAtom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (stacking && stacking->format == 32) {
        const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(stacking));
        for (int i = xcb_get_property_value_length(stacking) / 4 - 1; i >= 0; --i) {
            if (away.contains(windows[i])) {
                target = windows[i];
                break;
            }
        }
    }
    std::free(stacking);

    // Some window managers activate no window of another desktop: its desktop
    // is made the current one first.
    const std::optional<quint32> desktop = cardinal(connection, target, m_desktopAtom);
    if (desktop && *desktop != AllDesktops && desktop != cardinal(connection, root, m_currentDesktopAtom))
        sendToRoot(connection, root, root, m_currentDesktopAtom, *desktop);
    sendToRoot(connection, root, target, m_activeWindowAtom, PagerSource);
    xcb_flush(connection);
}
