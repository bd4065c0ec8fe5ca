#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

class QWidget;

// Watches the program's own record of its active window and calls `activated`
// when `window` becomes active coming from another window of the program, or at
// its first activation. Qt reports every activation alike; this one stays quiet
// when the user comes back from another program (the program's record still
// names `window`) and when a modal window hands the focus back.
class ProgramActivation : public QObject {
    Q_OBJECT

public:
    ProgramActivation(QWidget *window, std::function<void()> activated);

private:
    void focusWindowChanged(QWindow *now);

    QWidget *m_window;
    std::function<void()> m_activated;
    QPointer<QWindow> m_last;
    bool m_lastWasModal = false;
    bool m_seenAny = false;
};
