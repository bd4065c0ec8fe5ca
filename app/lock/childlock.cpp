// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/childlock.h"

#include "app/lock/backdrop.h"
#include "app/lock/inputgrab.h"
#include "app/lock/shortcutinhibitor.h"
#include "app/lock/windowrecall.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <cstdio>

namespace {

// The smiley's yellow, paled: calm over a whole screen.
const QColor backdropColour(255, 244, 200);

void say(const QString &text)
{
    std::fprintf(stderr, "purzelbunt: %s\n", text.toLocal8Bit().constData());
}

} // namespace

void ChildLock::preferWayland()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") != u"wayland"
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    // Qt tries the platforms in turn: X11 (XWayland) when the compositor
    // cannot be reached, or Qt's wayland platform is not installed.
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

ChildLock::ChildLock()
{
    const QString notice = tr("Child lock: to quit, type %1").arg(exitWord());
    say(notice);
    qApp->installEventFilter(this);
    if (QGuiApplication::platformName() == u"wayland") {
        lockOnWayland();
        return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland)
        say(tr("on a Wayland desktop the desktop's own shortcuts still work; "
               "the lock keeps the keys only from other X programs"));
    m_backdrop = std::make_unique<Backdrop>(backdropColour, notice);
    if (wayland) {
        // The grab needs a mapped window: one pixel off the screen, which the
        // window manager does not manage, and no backdrop.
        m_backdrop->setWindowFlag(Qt::BypassWindowManagerHint);
        m_backdrop->setGeometry(-1, -1, 1, 1);
        m_backdrop->show();
    } else {
        connect(m_backdrop.get(), &Backdrop::hidesProgram, this,
                [this] { unlock(tr("the window manager puts the backdrop over the program")); });
        // Nothing to hold or call back before the program shows a window;
        // taken then, the grabs and the recall's round trips do not hold up
        // its start, nor the window manager as it maps the first window.
        connect(m_backdrop.get(), &Backdrop::programShown, this, [this] {
            if (m_unlocked)
                return;
            hold(InputGrab::Keyboard | InputGrab::Pointer);
            m_recall = std::make_unique<WindowRecall>(m_backdrop.get());
        });
        m_backdrop->cover();
    }
    m_holdsPointer = !wayland;
    if (wayland)
        hold(InputGrab::Keyboard);
}

void ChildLock::lockOnWayland()
{
    m_inhibitor = std::make_unique<ShortcutInhibitor>();
    m_refusesClosing = true;
    connect(m_inhibitor.get(), &ShortcutInhibitor::unavailable, this, [this] {
        m_refusesClosing = false;
        say(tr("This desktop cannot keep its shortcuts from a program (it lacks the keyboard shortcuts "
               "inhibit protocol), so the child lock is off and the desktop's shortcuts work as usual."));
    });
    connect(m_inhibitor.get(), &ShortcutInhibitor::refused, this, [this] {
        m_refusesClosing = false;
        say(tr("The desktop did not let the program keep its shortcuts, so the child lock is off and the "
               "desktop's shortcuts work as usual."));
    });
}

ChildLock::~ChildLock()
{
    qApp->removeEventFilter(this);
}

void ChildLock::keepAbove(QWidget *window, QWidget *owner)
{
    if (m_backdrop) {
        m_backdrop->keepAbove(window, owner);
        return;
    }
    // Wayland has no stay-on-top, and a compositor may raise a window above
    // its transient children (sway does): the window becomes part of its
    // owner's surface instead (a subsurface), always above it, placed where
    // the two lie to each other at their stored places; Wayland places no
    // top-level window where a program asks. Its surface needs the owner's,
    // so the owner is shown first when it is not yet.
    window->move(window->pos() - owner->pos());
    window->createWinId();
    owner->createWinId();
    window->windowHandle()->setParent(owner->windowHandle());
    m_owners.insert(window, owner);
}

void ChildLock::keepOpen(QWidget *window)
{
    m_keptOpen = window;
}

void ChildLock::hold(InputGrab::Devices devices)
{
    m_grab = std::make_unique<InputGrab>(m_backdrop.get(), devices);
    connect(m_grab.get(), &InputGrab::refused, this, &ChildLock::unlock);
}

void ChildLock::unlock(const QString &reason)
{
    if (m_unlocked)
        return;
    m_unlocked = true;
    say(tr("the program cannot be locked (%1); running unlocked").arg(reason));
    m_holdsPointer = false;
    // Later: this may run inside the grab's own signal.
    if (m_grab)
        m_grab.release()->deleteLater();
    m_recall.reset();
    if (m_backdrop)
        m_backdrop->hide();
}

bool ChildLock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (QWidget *owner = m_owners.value(watched); owner && !owner->isVisible())
            owner->show();
        return false;
    }
    // The compositor's request to close the main window (its title bar's
    // close box, a menu, a command), which would end the program: what the
    // mouse grab keeps from the title bars on X11. It comes to the window
    // (QWindow) before the widget.
    if (event->type() == QEvent::Close && m_refusesClosing && m_keptOpen
        && watched == m_keptOpen->windowHandle()) {
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress)
        return false;
    // A key or press comes to the program's window (a QWindow) first, then to
    // its widgets: the window's event is seen once.
    QWidget *window = Backdrop::topLevelWidget(watched, true);
    if (!window)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        if (m_holdsPointer)
            activatePressed(window);
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!key->isAutoRepeat() && !key->text().isEmpty()) {
        m_typed = (m_typed + key->text().toLower()).right(exitWord().size());
        if (m_typed == exitWord())
            emit exitRequested();
    }
    return false;
}

void ChildLock::activatePressed(QWidget *window)
{
    // A window blocked by a modal one is not Qt's to activate; the backdrop
    // and the notice take no focus.
    QWidget *modal = QApplication::activeModalWidget();
    if (window == QApplication::activeWindow() || (modal && modal != window)
        || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) || window == m_backdrop.get())
        return;
    window->raise();
    window->activateWindow();
}
