#pragma once

#include <QObject>

#include <memory>

class Backdrop;
class KeyboardGrab;
class WindowRecall;

// The child lock of `purzelbunt --lock`, on for the whole run: the keyboard is
// held for the program, so that the window manager's and the desktop's
// shortcuts reach the program as ordinary keys, and a backdrop lies behind the
// program's windows. The program's windows themselves are left as they are,
// but brought back when the window manager takes them off the screen.
//
// When the keyboard cannot be held, the lock says so once on standard error
// and the program runs unlocked from then on, as without the lock. On a
// Wayland desktop, where the desktop takes its own shortcuts before any X
// program sees them, it says so at the start.
class ChildLock : public QObject {
public:
    ChildLock();
    ~ChildLock() override;

private:
    std::unique_ptr<Backdrop> m_backdrop;
    std::unique_ptr<WindowRecall> m_recall;
    // Last: it goes first, before the backdrop it was taken on.
    std::unique_ptr<KeyboardGrab> m_grab;
};
