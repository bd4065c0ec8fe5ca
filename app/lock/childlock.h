// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/lock/inputgrab.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class Backdrop;
class ShortcutInhibitor;
class WindowRecall;

// The child lock of `purzelbunt --lock`, on for the whole run: the keyboard and
// the mouse are held for the program, so that the window manager's, the
// panels' and the desktop's shortcuts and buttons do nothing, a backdrop lies
// over the desktop beneath the program's windows, and a window the window
// manager takes off the screen comes back. Presses on the program's windows
// reach them as before; since the window manager sees none, the lock itself
// activates the window pressed.
//
// The title bars' buttons answer no press either: the way out is typing the
// program's name, "purzelbunt", which a child's random keys never do. The
// backdrop says so at its foot, and so does the lock on standard error at the
// start.
//
// When the keyboard or the mouse cannot be held, or the window manager keeps
// the backdrop above the program's windows, the lock says so once on standard
// error and the program runs unlocked from then on, as without the lock.
//
// Natively on Wayland (preferWayland()) the compositor is asked to hand the
// program its own shortcuts too while the program's windows have the keyboard
// (ShortcutInhibitor), and the compositor's requests to close the main window
// (a title bar's close box) are refused; the mouse is not held and there is no
// backdrop, for Wayland lets no program lie over the desktop beneath its
// windows, nor place its windows. Where the compositor refuses or lacks the
// inhibition, the lock says so once and the program runs as without it.
//
// On XWayland, where the desktop takes its own shortcuts before any X program
// sees them, the lock says so at the start, holds the keyboard from other X
// programs (and, where GNOME's settings allow X programs to grab it, from
// GNOME too) and lays no backdrop: the desktop may show it above the program.
class ChildLock : public QObject {
    Q_OBJECT

public:
    // Before the application object exists: a locked program in a Wayland
    // session runs natively on Wayland, unless QT_QPA_PLATFORM says otherwise.
    static void preferWayland();

    ChildLock();
    ~ChildLock() override;

    // Keeps `window` above `owner` under the lock: a stay-on-top window that
    // belongs to another. On Wayland it becomes part of the owner's surface,
    // always above it and placed from it as their stored places have them.
    void keepAbove(QWidget *window, QWidget *owner);

    // On Wayland, while the compositor keeps its shortcuts, its requests to
    // close `window` (the main window, whose closing ends the program) are
    // refused; the program never closes it itself.
    void keepOpen(QWidget *window);

    // What a grown-up types to end the program.
    static QString exitWord() { return QStringLiteral("purzelbunt"); }

signals:
    // The exit word was typed.
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lockOnWayland();
    void hold(InputGrab::Devices devices);
    void unlock(const QString &reason);
    void activatePressed(QWidget *window);

    std::unique_ptr<Backdrop> m_backdrop;
    std::unique_ptr<WindowRecall> m_recall;
    // Last: it goes first, before the backdrop it was taken on.
    std::unique_ptr<InputGrab> m_grab;
    std::unique_ptr<ShortcutInhibitor> m_inhibitor;
    // On Wayland: the windows kept above an owner, and their owners.
    QHash<QObject *, QWidget *> m_owners;
    QString m_typed;
    bool m_holdsPointer = false;
    // On Wayland, while the compositor is asked to keep its shortcuts.
    bool m_refusesClosing = false;
    QWidget *m_keptOpen = nullptr;
    bool m_unlocked = false;
};
