// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtPlugin>

class PageView;
class QWidget;

// What the browser module offers the program: views of web pages. The module's
// root object implements it; the program loads the module only when it first
// needs a page (see anim/browsermodule.h).
class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;

    // A new view, a child of `parent`, whose window must have been made for
    // OpenGL drawing (as it is when it holds an OpenGL widget, shown or not),
    // sharing with Qt's global share context.
    virtual PageView *createPageView(QWidget *parent) = 0;
};

#define PURZELBUNT_BROWSER_ENGINE_IID "io.github.purzelbunt.BrowserEngine/1"
Q_DECLARE_INTERFACE(BrowserEngine, PURZELBUNT_BROWSER_ENGINE_IID)
