// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include "xtestinput.h"

#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The motif hints' flag saying that the decorations field is set.
constexpr unsigned long motifDecorationsFlag = 2;

} // namespace

// The XlibConnection base is constructed before m_input and destroyed after it, so the input
// object does not outlive the connection it refers to. Whether the display can be used is tested
// afterwards, in open().
Desktop::Desktop() : XlibConnection(QString()), m_input(std::make_unique<XTestInput>(*this)) {}

// Defined here because the header only declares XTestInput, and the unique_ptr needs the full type
// to delete it.
Desktop::~Desktop() = default;

std::unique_ptr<Desktop> Desktop::open(QString &why)
{
    // The constructor is private, which std::make_unique could not get past.
    std::unique_ptr<Desktop> desktop(new Desktop);
    if (!desktop->isValid()) {
        why = QStringLiteral("no X display (DISPLAY is \"%1\")").arg(qEnvironmentVariable("DISPLAY"));
        return {};
    }
    if (!desktop->hasXTest()) {
        why = QStringLiteral("the X display has no XTEST extension");
        return {};
    }
    return desktop;
}

// Gathers the state in several requests, so it is no snapshot: the window can change between them.
// A window whose attributes cannot be read gives the defaults, with exists false.
Desktop::WindowState Desktop::state(WindowId window) const
{
    WindowState state;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display(), window, &attributes))
        return state;
    state.exists = true;
    state.viewable = attributes.map_state == IsViewable;
    // The position in the attributes is relative to the parent, which for a framed client is the
    // frame, so the place on the screen is asked for separately.
    state.rect = QRect(origin(window), QSize(attributes.width, attributes.height));
    state.title = title(window);
    const QList<unsigned long> motifHints = longs(window, "_MOTIF_WM_HINTS");
    // The first item holds the flags, the third the decorations. {2, 0, 0} is frameless and {2, 0,
    // 1} is not; in {1, 0, 0} the flag is missing, so the 0 for the decorations says nothing.
    state.frameless = motifHints.size() >= 3 && (motifHints[0] & motifDecorationsFlag) && motifHints[2] == 0;
    // Only a window that sets the input hint to false refuses the focus; without hints, or without
    // that field among them, it counts as taking it.
    if (const Reply<XWMHints> hints{XGetWMHints(display(), window)})
        state.takesFocus = !(hints->flags & InputHint) || hints->input;
    Window transientFor = 0;
    if (XGetTransientForHint(display(), window, &transientFor))
        state.transientFor = WindowId(transientFor);
    const unsigned long modal = atom("_NET_WM_STATE_MODAL");
    const unsigned long fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
    const unsigned long shaded = atom("_NET_WM_STATE_SHADED");
    const unsigned long hidden = atom("_NET_WM_STATE_HIDDEN");
    const unsigned long maximisedVertically = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const unsigned long maximisedHorizontally = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    // The property lists the states that are on, in any order, so each flag is kept once it has
    // been found.
    for (unsigned long item : longs(window, "_NET_WM_STATE")) {
        state.modal = state.modal || item == modal;
        state.fullscreen = state.fullscreen || item == fullscreen;
        state.shaded = state.shaded || item == shaded;
        state.hidden = state.hidden || item == hidden;
        state.maximised = state.maximised || item == maximisedVertically || item == maximisedHorizontally;
    }
    state.frame = frameExtents(window);
    return state;
}

bool Desktop::isShownNormally(WindowId window) const
{
    return !longs(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_FULLSCREEN")) && isViewable(window);
}

Desktop::WindowId Desktop::inputFocus() const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display(), &focus, &revertTo);
    // None and PointerRoot are the constants 0 and 1 rather than windows; both come back as 0.
    return focus == PointerRoot ? 0 : WindowId(focus);
}

// Searches depth first, a window before its children, and stops at the first process id. For a
// frame with neither id nor title around a client "A" of process 42, it returns 42 and sets the
// title to "A". The caller passes an empty title; one that is already filled is kept.
qint64 Desktop::pidWithin(WindowId window, QString &title) const
{
    if (title.isEmpty())
        title = this->title(window);
    if (const qint64 pid = pidOf(window))
        return pid;
    for (const WindowId child : children(window)) {
        if (const qint64 pid = pidWithin(child, title))
            return pid;
    }
    return 0;
}

QList<Desktop::TopLevel> Desktop::shownTopLevels() const
{
    QList<TopLevel> shown;
    for (const WindowId child : children(root())) {
        XWindowAttributes attributes;
        // A window can go between the listing and this request; it is then left out, like an
        // unmapped one.
        if (!XGetWindowAttributes(display(), child, &attributes) || attributes.map_state != IsViewable)
            continue;
        TopLevel window;
        window.window = child;
        window.pid = pidWithin(child, window.title);
        window.overrideRedirect = attributes.override_redirect;
        // These windows are children of the root, so their position is already one on the screen,
        // unlike that of a framed client in state().
        window.rect = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        shown.append(window);
    }
    return shown;
}

void Desktop::askToClose(WindowId window)
{
    sendProtocol(window, "WM_DELETE_WINDOW");
}

bool Desktop::savePicture(WindowId window, const QString &path) const
{
    const WindowState shown = state(window);
    const std::vector<quint32> pixels = grab(window, QRect(QPoint(0, 0), shown.rect.size()));
    // Without pixels no file is made, and one already at the path is left alone.
    if (pixels.empty())
        return false;
    // For a window of 640 x 480 the header reads P6, 640 480 and 255 on three lines; the bytes
    // follow directly, three to a pixel, with no padding between rows.
    QByteArray ppm = QByteArrayLiteral("P6\n") + QByteArray::number(shown.rect.width()) + ' '
                     + QByteArray::number(shown.rect.height()) + QByteArrayLiteral("\n255\n");
    ppm.reserve(ppm.size() + qsizetype(pixels.size()) * 3);
    for (const quint32 pixel : pixels) {
        // The cast keeps the lowest 8 bits, so 0x112233 is written as 11, 22, 33: red, green,
        // blue.
        ppm += char(pixel >> 16);
        ppm += char(pixel >> 8);
        ppm += char(pixel);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ppm) == ppm.size();
}
