#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

class QWidget;

// Brings the program's windows back when the window manager takes them off the
// screen while the program still shows them: a window iconified by its title
// bar's button, or all of them left behind on another desktop (Alt with the
// mouse wheel over a frame). With the keyboard held and the desktop covered,
// nothing else would bring them back, and the main window's close box would
// be gone with them.
//
// On X11 window managers mark such windows iconic (ICCCM's WM_STATE; Qt
// reports only some of them as minimised). The topmost of the program's shown
// windows that are iconic is brought back through the window manager as a
// pager would: its desktop becomes the current one (_NET_CURRENT_DESKTOP), and
// it is activated (_NET_ACTIVE_WINDOW), deiconified, with the focus. Without
// X11 it does nothing.
class WindowRecall : public QObject, public QAbstractNativeEventFilter {
public:
    // `excluded`: a top-level window of the program that is never recalled.
    explicit WindowRecall(const QWidget *excluded);
    ~WindowRecall() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void recall();

    const QWidget *m_excluded;
    // Coalesces the windows of one desktop switch into one recall.
    QTimer m_recall;
    quint32 m_wmStateAtom = 0;
    quint32 m_stackingAtom = 0;
    quint32 m_activeWindowAtom = 0;
    quint32 m_desktopAtom = 0;
    quint32 m_currentDesktopAtom = 0;
};
