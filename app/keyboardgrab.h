#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

class QWidget;

// Holds the keyboard of the X display for the program: while it is held, no
// other client (the window manager, the desktop's shortcut daemon) sees a key,
// so their shortcuts do nothing, and each key goes to the program's window
// that has the focus, exactly as without the grab (X's owner_events). Keys
// typed while another client's window has the focus go to `window`.
//
// `window` should be a window of the program that stays mapped and never takes
// the focus: X ends a grab when its window is unmapped, and the grab is taken
// again when the window is mapped again. A grab that ends otherwise (Qt ends a
// popup's keyboard grab with an ungrab of the whole client) is taken again too.
// X reports the start and end of every grab as focus changes; until refused()
// those reports are kept from Qt, for the focus itself has not moved.
//
// When another client holds the keyboard (a menu closing as it starts the
// program), the grab is tried again for two seconds. When it is still refused
// then, or the display is no X display, refused() is emitted, once, and the
// program runs without the grab from then on.
class KeyboardGrab : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit KeyboardGrab(QWidget *window);
    // Releases the keyboard. X releases it anyway when the program ends.
    ~KeyboardGrab() override;

    // Whether the X server granted the grab last asked for and has not been
    // seen to end it.
    bool isHeld() const { return m_held; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Why the keyboard cannot be held: "another program holds the keyboard",
    // "no X11 display".
    void refused(const QString &reason);

private:
    void take();
    void refuse(const QString &reason);

    QWidget *m_window;
    QTimer m_retry;
    int m_retriesLeft = 0;
    bool m_held = false;
    bool m_refused = false;
};
