#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

// The X display as the monkey sees and drives it: the client windows the window
// manager lists, the _NET_WM_PING round trip to a window, a round trip through
// the window manager, and pointer input through the XTEST extension. The X
// headers stay out of this header: their macros clash with Qt's names.
class Desktop {
public:
    using WindowId = unsigned long;

    struct WindowState {
        bool exists = false;
        bool viewable = false;
        QRect rect;                  // the client area, in screen coordinates
        QString title;
        bool frameless = false;      // asks the window manager for no decorations
        bool takesFocus = true;      // its WM_HINTS do not refuse the input focus
        WindowId transientFor = 0;
        bool modal = false;
        bool fullscreen = false;
        // What the window manager did to it: rolled up to its title bar,
        // minimised, maximised in either direction.
        bool shaded = false;
        bool hidden = false;
        bool maximised = false;
        QMargins frame;              // the window manager's frame around the client area
    };

    // A window of the root's that shows: a client's frame, a client without
    // one, or a window that bypasses the window manager (a menu, a popup).
    struct TopLevel {
        WindowId window = 0;
        qint64 pid = 0;              // its _NET_WM_PID or that of a window in it; 0: none
        QString title;               // the first title met in it
        bool overrideRedirect = false;
        QRect rect;
    };

    // The display named by DISPLAY, with XTEST; none, with the reason in `why`, otherwise.
    static std::unique_ptr<Desktop> open(QString &why);
    ~Desktop();

    Display *display() const;
    QRect screen() const;
    // Whether a window manager that keeps the _NET client list runs.
    bool hasWindowManager() const;

    // The client windows of the process `pid` (by _NET_WM_PID) that the window
    // manager lists, whether shown or not.
    QList<WindowId> clientsOf(qint64 pid) const;
    WindowState state(WindowId window) const;
    // Whether `window` is viewable and not in full-screen state, as state()
    // tells, in two round trips: for polling while other windows of the
    // program (a full-screen one) are listed before it.
    bool isShownNormally(WindowId window) const;
    // The window the window manager has given the focus (_NET_ACTIVE_WINDOW); 0: none.
    WindowId activeWindow() const;
    // The window that has the X server's input focus, where keys go; 0: none.
    WindowId inputFocus() const;
    // The _NET_WM_PID of `window`; 0: none.
    qint64 pidOf(WindowId window) const;
    // The root's windows that show now, bottom to top.
    QList<TopLevel> shownTopLevels() const;

    // Sends _NET_WM_PING to `window` and waits for the answer the client sends
    // to the root window. The round trip in ns, or none when no answer came
    // within `timeoutMs` or `keepWaiting` (asked now and then) said to stop.
    std::optional<qint64> ping(WindowId window, int timeoutMs, const std::function<bool()> &keepWaiting);
    // A round trip through the window manager (_NET_REQUEST_FRAME_EXTENTS for
    // a window of the monkey's own): whatever the window manager was asked
    // before, by any client, it has done when this returns true.
    bool syncWithWindowManager(int timeoutMs);
    // Asks `window` to close itself (WM_DELETE_WINDOW), as a close box would.
    void askToClose(WindowId window);

    // Presses `button` at `point` only when the window under it there is one of
    // `windows` (its client area, not the window manager's decorations nor the
    // root window). The check and the press happen with the server grabbed,
    // so no window can move between them. The window pressed, or 0.
    WindowId pressAt(QPoint point, int button, const QList<WindowId> &windows);
    // Presses `button` at `point`, whatever is there.
    void press(QPoint point, int button);
    void release(int button);
    void moveTo(QPoint point);

    // The colours of the pixels of `area` (in the client coordinates of
    // `window`) as the X server holds them now, row by row, each as 0xRRGGBB;
    // empty when the window is not viewable or the area is not inside it.
    std::vector<quint32> grab(WindowId window, const QRect &area) const;
    // Writes the picture of `window` as a binary PPM file.
    bool savePicture(WindowId window, const QString &path) const;

private:
    struct Connection;
    explicit Desktop(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_x;
};
