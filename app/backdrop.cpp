#include "app/backdrop.h"

#include <QApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The child of the root window that holds `window`: the window manager's
// frame around it, or the window itself. 0 when the window is gone.
xcb_window_t topAncestor(xcb_connection_t *connection, xcb_window_t window, xcb_window_t root)
{
    while (true) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
}

} // namespace

Backdrop::Backdrop(const QColor &colour)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint
                           | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    setAutoFillBackground(true);
    coverDesktop();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::virtualGeometryChanged, this, &Backdrop::coverDesktop);

    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
    m_stackingAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    // The root window's property changes, added to whatever Qt asked for.
    const xcb_window_t root = rootWindow(connection);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    }
    std::free(attributes);
    qApp->installNativeEventFilter(this);
}

Backdrop::~Backdrop()
{
    if (x11Connection())
        qApp->removeNativeEventFilter(this);
}

bool Backdrop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !isVisible())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == m_stackingAtom)
        stackBeneathProgram();
    return false;
}

void Backdrop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    stackBeneathProgram();
}

void Backdrop::coverDesktop()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->virtualGeometry());
}

void Backdrop::stackBeneathProgram()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_window_t root = rootWindow(connection);
    QList<xcb_window_t> program;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && widget->internalWinId())
            program << topAncestor(connection, xcb_window_t(widget->internalWinId()), root);
    }
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return;
    // The root's children from the bottom up.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    const auto own = xcb_window_t(winId());
    int lowest = -1;
    for (int i = 0; i < count && lowest < 0; ++i) {
        if (program.contains(children[i]))
            lowest = i;
    }
    const bool inPlace = lowest > 0 && children[lowest - 1] == own;
    const xcb_window_t sibling = lowest >= 0 ? children[lowest] : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    if (lowest < 0 || inPlace)
        return;
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, own, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}
