// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class BrowserEngine;

// The browser module: a plugin file with the program's browser engine, loaded
// at the first asking and kept for the rest of the run (the engine cannot be
// shut down once it has started). Until then the program holds nothing of the
// engine: no library, no OpenGL context, no process.
class BrowserModule {
public:
    // "purzelbunt-browser.so" in the folder of the program's executable. The
    // module is never looked for elsewhere: not in the current folder, not on
    // a path from the environment.
    static QString defaultPath();

    // Gives the process the shared OpenGL context the engine draws with, unless
    // there is one. Windows that show the engine's pages share with it, so it
    // must exist before they are made.
    static void provideSharedContext();

    // The engine of the module file `path`, loaded at the first call (after
    // provideSharedContext, which it calls). Raises InvalidOperationError, with
    // a text that says why, when the file is missing or holds no browser module.
    static BrowserEngine &engine(const QString &path);
};
