#include "xtestinput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

struct XTestInput::Display {
    ::Display *x = nullptr;
};

XTestInput::XTestInput(const char *displayName) : m_display(std::make_unique<Display>())
{
    m_display->x = XOpenDisplay(displayName);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (m_display->x && !XTestQueryExtension(m_display->x, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(m_display->x);
        m_display->x = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (m_display->x)
        XCloseDisplay(m_display->x);
}

bool XTestInput::isValid() const
{
    return m_display->x != nullptr;
}

void XTestInput::moveTo(QPoint screenPoint)
{
    XTestFakeMotionEvent(m_display->x, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    XFlush(m_display->x);
}

void XTestInput::press(Button button)
{
    XTestFakeButtonEvent(m_display->x, unsigned(button), True, CurrentTime);
    XFlush(m_display->x);
}

void XTestInput::release(Button button)
{
    XTestFakeButtonEvent(m_display->x, unsigned(button), False, CurrentTime);
    XFlush(m_display->x);
}

void XTestInput::click(QPoint screenPoint, Button button)
{
    moveTo(screenPoint);
    press(button);
    release(button);
}

QPoint XTestInput::windowOrigin(quintptr window) const
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display->x, Window(window), DefaultRootWindow(m_display->x), 0, 0, &x, &y, &child);
    return {x, y};
}

namespace {

KeySym keySym(char key)
{
    return key == ' ' ? XK_space : KeySym(XK_a + (key - 'a'));
}

} // namespace

void XTestInput::keyPress(char key)
{
    XTestFakeKeyEvent(m_display->x, XKeysymToKeycode(m_display->x, keySym(key)), True, CurrentTime);
    XFlush(m_display->x);
}

void XTestInput::keyRelease(char key)
{
    XTestFakeKeyEvent(m_display->x, XKeysymToKeycode(m_display->x, keySym(key)), False, CurrentTime);
    XFlush(m_display->x);
}

bool XTestInput::type(const char *keysymName)
{
    const KeySym keysym = XStringToKeysym(keysymName);
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(m_display->x, keysym);
    if (keycode == 0)
        return false;
    const bool shifted = XkbKeycodeToKeysym(m_display->x, keycode, 0, 0) != keysym;
    const KeyCode shift = XKeysymToKeycode(m_display->x, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(m_display->x, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display->x, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display->x, keycode, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(m_display->x, shift, False, CurrentTime);
    XFlush(m_display->x);
    return true;
}

namespace {

bool fakeKey(::Display *display, const char *keysymName, bool press)
{
    const KeySym keysym = XStringToKeysym(keysymName);
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return false;
    XTestFakeKeyEvent(display, keycode, press, CurrentTime);
    XFlush(display);
    return true;
}

} // namespace

bool XTestInput::keyDown(const char *keysymName)
{
    return fakeKey(m_display->x, keysymName, true);
}

bool XTestInput::keyUp(const char *keysymName)
{
    return fakeKey(m_display->x, keysymName, false);
}
