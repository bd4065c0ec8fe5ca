#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QMargins>
#include <QRect>
#include <QSet>
#include <QString>
#include <QColor>

#include <initializer_list>

typedef struct _XDisplay Display;
union _XEvent;

// What a test reads of an X display and its window manager, through an X
// connection of its own, the round trips that tell it the window manager or a
// client has handled everything sent before, and a grab of the keyboard as any
// other client would try it. Window ids are X's. The X headers stay out of this
// header: their macros clash with Qt's names.
class DesktopProbe {
public:
    explicit DesktopProbe(const QString &displayName);
    ~DesktopProbe();
    DesktopProbe(const DesktopProbe &) = delete;
    DesktopProbe &operator=(const DesktopProbe &) = delete;

    bool isValid() const { return m_x; }
    ::Display *display() const { return m_x; }
    QSize screenSize() const;

    // The client windows the window manager lists (_NET_CLIENT_LIST), oldest
    // first, whether shown or not; all, or those of process `pid` (by _NET_WM_PID).
    QList<quint32> clients() const;
    QList<quint32> clientsOf(qint64 pid) const;
    bool isViewable(quint32 window) const;
    // The window's area on the screen, without the window manager's frame.
    QRect rect(quint32 window) const;
    // The frame's borders around the window (_NET_FRAME_EXTENTS).
    QMargins frameExtents(quint32 window) const;
    qint64 pidOf(quint32 window) const;
    // WM_WINDOW_ROLE: what the window is for, where its client says so.
    QByteArray role(quint32 window) const;

    // _NET_ACTIVE_WINDOW, _NET_CURRENT_DESKTOP, _NET_SHOWING_DESKTOP.
    quint32 activeWindow() const;
    int currentDesktop() const;
    bool showingDesktop() const;
    // The shown children of the root window, from the bottom up: the window
    // manager's frames, its menus, windows it does not manage.
    QList<quint32> shownTopWindows() const;
    // The child of the root window that holds `window`.
    quint32 topWindowOf(quint32 window) const;

    // Counts the changes of `window`'s property `property` from now on.
    void watchProperty(quint32 window, const char *property);
    // How often it has changed since: each change counts, however quickly
    // the next one followed.
    int changesOf(quint32 window, const char *property);

    // A round trip through the window manager: whatever it was sent before, by
    // any client, it has handled when this returns true (within `waitMs`).
    bool syncWithWindowManager(int waitMs = defaultWaitMs);
    // Whether a window manager names its check window
    // (_NET_SUPPORTING_WM_CHECK), as it does once it manages the screen.
    bool hasWindowManager() const;
    // Sends _NET_WM_PING to `window` and waits for its client's answer: the
    // client has read everything the server had for it before.
    bool ping(quint32 window);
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
    quint32 root() const { return quint32(m_root); }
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

    unsigned long atom(const char *name) const;
    // The 32-bit items of `window`'s property `property`; none without it.
    QList<unsigned long> longs(unsigned long window, const char *property) const;

    // Follows the stacking of the root's children from now on, as the X
    // server reports each change, so that a window beneath another for a
    // moment is seen however late the test looks; stackings() then lists the
    // shown children, from the bottom up, after each change until
    // stopRecordingStackings().
    void recordStackings();
    QList<QList<quint32>> stackings();
    void stopRecordingStackings();

    static constexpr int defaultWaitMs = 10000;

private:
    // Reads the events that have come, counting the changes of watched
    // properties; true when one matched `matches`.
    template<typename Match>
    bool readEvents(Match matches);
    template<typename Match>
    bool waitForEvent(Match matches, int waitMs = defaultWaitMs);
    void sendToWindowManager(unsigned long window, const char *type, long value);
    void sendToWindowManager(unsigned long window, const char *type, std::initializer_list<long> data);

    void followStacking(const _XEvent &event);

    ::Display *m_x = nullptr;
    unsigned long m_root = 0;
    long m_pingSerial = 0;
    QHash<QPair<quint32, unsigned long>, int> m_changes;
    bool m_recording = false;
    // The root's children from the bottom up, and those of them mapped.
    QList<quint32> m_stack;
    QSet<quint32> m_mapped;
    QList<QList<quint32>> m_stackings;
};
