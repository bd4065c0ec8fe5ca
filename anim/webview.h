// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

class PageView;

// The web-browser control: shows the page of a URL in the program's browser
// engine, which lives in the browser module (BrowserModule).
//
// The engine is expensive (its libraries, an OpenGL context, two helper
// processes, over 100 MB), so the module is loaded and the engine started only
// at the first navigate. The page view it makes writes nothing to disk and
// discards its page while hidden (PageView).
class WebView : public QWidget {
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);

    // The browser module file; BrowserModule::defaultPath() unless set.
    void setModulePath(const QString &path) { m_modulePath = path; }

    // Readies the control's window for the engine's drawing: call it before
    // that window is first shown. The engine itself starts at the first
    // navigate, after the window shows, so the window comes up at once.
    // (The control holds an OpenGL widget, never shown, so that its window is
    // made for OpenGL drawing, as the engine's views need; a window made
    // without would be made anew when the engine's first page appears, and
    // Qt then forgets that it was modal. That drawing shares with the context
    // the engine shares, which must exist before the window is made.)
    void prepare();

    // Starts loading `url` and returns at once; the page loads in the background.
    // "file://" followed by a path names that local file, whatever the path holds:
    // a '#', '%', '?', blank or non-ASCII letter there is part of a folder or file
    // name, not URL syntax. Any other text is read as a URL.
    // Raises InvalidOperationError when the engine cannot run: when the browser
    // module is missing or cannot be loaded, and for the superuser, as Chromium
    // refuses to start with its sandbox on and would end the whole program; the
    // program never switches the sandbox off by itself.
    void navigate(const QString &url);

    // Whether the engine may start in this process: not for the superuser unless
    // the sandbox was switched off from outside (QTWEBENGINE_DISABLE_SANDBOX or
    // --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS).
    static bool engineCanRun();

    // The engine's view; nullptr until the engine starts.
    PageView *pageView() const { return m_pageView; }

private:
    QString m_modulePath;
    PageView *m_pageView = nullptr;
};
