#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QWidget>

// A plain window of one colour over the whole desktop, kept directly beneath
// the lowest shown window of the program, so that it hides the other programs
// and the desktop, and a press beside the program's windows meets it.
//
// On X11 the window manager does not manage it (override-redirect): it has no
// frame, takes no focus, is never raised by a press, and a press on it opens no
// desktop menu; it does nothing with a press itself. Whenever the window manager
// restacks its windows (it announces each order in _NET_CLIENT_LIST_STACKING)
// the backdrop moves beneath the program's lowest window again. Without X11
// (or before it is shown) it is an ordinary frameless window.
class Backdrop : public QWidget, public QAbstractNativeEventFilter {
public:
    explicit Backdrop(const QColor &colour);
    ~Backdrop() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void coverDesktop();
    void stackBeneathProgram();

    quint32 m_stackingAtom = 0;
};
