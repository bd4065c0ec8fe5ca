// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;

// A plain window of one colour over all the screens, beneath the program's
// windows, so that it hides the other programs, the panels and the desktop,
// and a press beside the program's windows meets it. A line of text at its
// foot (`notice`, a small window of its own, shown once the program's first
// window is painted) tells a grown-up how to leave.
//
// On X11 the window manager manages it in full-screen state across all
// monitors (_NET_WM_STATE_FULLSCREEN, _NET_WM_FULLSCREEN_MONITORS), so that it
// lies above panels and docks while the program has the focus; it never takes
// the focus itself. Every other window of the program that has no transient
// parent of its own is made transient for it (WM_TRANSIENT_FOR) each time it is
// shown, before the window manager reads it (the X server is held for the few
// requests between Qt's map and the naming), which keeps it above the
// backdrop from its first moment in every window manager that follows the
// ICCCM. Whenever a window of the display is mapped or restacked, once the
// program shows a window, the backdrop checks that it lies beneath all shown
// windows of the program;
// a window beneath it is named transient anew and restacked above it once,
// and when one stays beneath it for a second all the same, it emits
// hidesProgram(): on such a desktop the program cannot have the backdrop.
class Backdrop : public QWidget, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    Backdrop(const QColor &colour, const QString &notice);
    ~Backdrop() override;

    // Shows the backdrop and starts keeping the program's windows above it.
    void cover();
    // Keeps `window` above `owner` rather than above the backdrop alone, as
    // a stay-on-top window needs where the window manager raises the
    // backdrop's windows into a layer above such windows.
    void keepAbove(QWidget *window, QWidget *owner);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The program's top-level widget that is `object`, or whose window
    // (QWindow) it is when `byWindow`; null for any other object. It only
    // compares: an event filter of the application sees objects of every
    // library, which are not to be called.
    static QWidget *topLevelWidget(const QObject *object, bool byWindow);

signals:
    void hidesProgram();
    // The first window of the program other than the lock's own is shown.
    void programShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void markLockWindow(quint32 window, const char *role) const;
    bool isNamedAtMap(const QWidget *window) const;
    void holdServer();
    void releaseServer();
    void nameTransientParent(QWidget *window);
    void nameTransientParentLater(QWidget *window);
    void setTransientParent(QWidget *window);
    void showNotice();
    void spanAllMonitors();
    void watchStacking();
    void checkStacking();
    QList<QWidget *> windowsBeneath() const;
    void raiseAboveOwners() const;

    QColor m_colour;
    QString m_noticeText;
    // Made when first shown.
    std::unique_ptr<QLabel> m_notice;
    bool m_programShown = false;
    // The X server is grabbed while a window is mapped.
    bool m_serverHeld = false;
    QHash<QWidget *, QWidget *> m_owners;
    // The windows beneath the backdrop that it has tried to bring above.
    QList<QWidget *> m_repaired;
    QTimer m_stackingChanged;
    QTimer m_hidden;
    quint32 m_fullscreenMonitorsAtom = 0;
    quint32 m_restackAtom = 0;
    quint32 m_roleAtom = 0;
    quint32 m_protocolsAtom = 0;
    quint32 m_takeFocusAtom = 0;
    // Client messages that ask the window manager, never the program.
    QList<quint32> m_windowManagerRequests;
};
