#pragma once

#include <QApplication>

// The program's application object, set up alike for the program and for the
// tests that run its windows: the X11 platform unless one was chosen (the
// program places its own windows, which Wayland does not allow; in a Wayland
// session it runs through XWayland), no shader caches on disk, the
// application's name and icon.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
};
