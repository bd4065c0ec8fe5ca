// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;
union _XEvent;

// A connection to an X display through Xlib and what every view of it asks: atoms, window
// properties, the window tree and the windows' places, the window manager's
// lists, events, and the round trips that tell whether the window manager or
// a client has handled everything sent before. Window ids are X's (32 bits on
// the wire). The X headers stay out of this header: their macros clash with
// Qt's names.
class XlibConnection {
public:
    using WindowId = quint32;

    // Frees what Xlib hands over (a property's bytes, a list of children,
    // hints) with XFree.
    struct Free {
        void operator()(void *data) const;
    };
    template<typename T>
    using Reply = std::unique_ptr<T, Free>;

    // Opens the display named `displayName`, or DISPLAY's for none. Requests
    // about windows that have gone meanwhile get empty answers: windows come
    // and go between a listing and a query of them.
    explicit XlibConnection(const QString &displayName);
    // Uses `display`, opened elsewhere (Qt's own), and leaves it open.
    explicit XlibConnection(::Display *display);
    virtual ~XlibConnection();
    XlibConnection(const XlibConnection &) = delete;
    XlibConnection &operator=(const XlibConnection &) = delete;

    bool isValid() const { return m_x; }
    ::Display *display() const { return m_x; }
    WindowId root() const { return m_root; }
    QSize screenSize() const;
    QRect screen() const { return QRect(QPoint(0, 0), screenSize()); }
    bool hasXTest() const;

    unsigned long atom(const char *name) const;
    // The 32-bit items (cardinals, windows, atoms) of `window`'s property
    // `property`; none without it.
    QList<unsigned long> longs(WindowId window, const char *property) const;
    // The bytes of the 8-bit property `property` ("_NET_WM_NAME", "WM_CLASS");
    // none when the window lacks it.
    std::optional<QByteArray> text(WindowId window, const char *property) const;
    // _NET_WM_NAME, or WM_NAME for a window without it.
    QString title(WindowId window) const;
    // _NET_WM_PID; 0: none.
    qint64 pidOf(WindowId window) const;

    // The children of `window`, from the bottom up.
    QList<WindowId> children(WindowId window) const;
    // The child of the root window that holds `window`.
    WindowId topWindowOf(WindowId window) const;
    // The windows at `point` that a press there would pass through, from a
    // child of the root down to the innermost: mapped windows, their stacking
    // and their shapes count.
    QList<WindowId> windowsAt(QPoint point) const;
    bool isViewable(WindowId window) const;
    // Where the X server has the window's area now, in screen coordinates,
    // without the window manager's frame.
    QPoint origin(WindowId window) const;
    QRect rect(WindowId window) const;
    // The frame's borders around the window (_NET_FRAME_EXTENTS).
    QMargins frameExtents(WindowId window) const;
    // The colours of the pixels of `area` (in the coordinates of `window`) as
    // the X server holds them now, row by row, each as 0xRRGGBB; empty when
    // the window is not viewable or the area is not inside it.
    std::vector<quint32> grab(WindowId window, const QRect &area) const;

    // The client windows the window manager lists (_NET_CLIENT_LIST), oldest
    // first, whether shown or not; all, or those of process `pid`.
    QList<WindowId> clients() const;
    QList<WindowId> clientsOf(qint64 pid) const;
    // The window the window manager has given the focus (_NET_ACTIVE_WINDOW); 0: none.
    WindowId activeWindow() const;
    // Whether a window manager manages the screen: its check window
    // (_NET_SUPPORTING_WM_CHECK) names itself too while it lives.
    bool hasWindowManager() const;

    // Reads the events that have come; true once one `matches` (those after
    // it stay queued).
    bool readEvents(const std::function<bool(const _XEvent &)> &matches = {});
    // Waits for an event that `matches`; false after `waitMs` or once
    // `keepWaiting` (asked now and then) says no.
    bool waitForEvent(const std::function<bool(const _XEvent &)> &matches, int waitMs,
                      const std::function<bool()> &keepWaiting = {});

    // Sends _NET_WM_PING to `window` and waits for its client's answer: the
    // client has read everything the server had for it before.
    bool ping(WindowId window, int waitMs = defaultWaitMs, const std::function<bool()> &keepWaiting = {});
    // A round trip through the window manager: whatever it was sent before, by
    // any client, it has handled when this returns true (within `waitMs`).
    bool syncWithWindowManager(int waitMs = defaultWaitMs);
    // Sends the client message `type` about `window` to the window manager,
    // as a pager or the window's own client would.
    void sendToWindowManager(WindowId window, const char *type, std::initializer_list<long> data);
    // Sends the WM_PROTOCOLS message `protocol` ("WM_DELETE_WINDOW") to the
    // client of `window`, as its window manager would; `data` follows the time.
    void sendProtocol(WindowId window, const char *protocol, std::initializer_list<long> data = {});

    static constexpr int defaultWaitMs = 10000;

protected:
    // Sees each event this connection reads, before it is matched.
    virtual void eventRead(const _XEvent &event);

private:
    ::Display *m_x = nullptr;
    bool m_owned = false;
    WindowId m_root = 0;
    long m_pingSerial = 0;
};
