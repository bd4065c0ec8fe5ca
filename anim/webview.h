#pragma once

#include <QWidget>

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

// The web-browser control: shows the page of a URL in Qt WebEngine.
//
// The engine is expensive (its first view starts two helper processes, blocks for
// a moment and takes over 100 MB), so it starts only when asked to: by Start, or
// at the first Navigate. It writes nothing to disk: its profile is off the record
// (no disk cache, cookies, local storage or history) and Qt Quick's shader cache
// is switched off before its first view exists. While the control is hidden its
// page is discarded: it uses no processor and its renderer process ends; the
// next Navigate loads afresh. The page has no context menu, which would offer
// saving the page and viewing its source.
class WebView : public QWidget {
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // Starts the engine unless it runs or cannot run (see Navigate). Call it
    // before the window holding the control is first shown: that window is then
    // made for the engine's drawing from the start. A window already shown is
    // made anew when the engine's first page appears, and Qt then forgets that it
    // was modal.
    void start();

    // Starts loading `url` and returns at once; the page loads in the background.
    // "file://" followed by a path names that local file, whatever the path holds:
    // a '#', '%', '?', blank or non-ASCII letter there is part of a folder or file
    // name, not URL syntax. Any other text is read as a URL.
    // Raises InvalidOperationError when the engine cannot run: for the superuser
    // Chromium refuses to start with its sandbox on and would end the whole
    // program; the program never switches the sandbox off by itself.
    void navigate(const QString &url);

    // Whether the engine may start in this process: not for the superuser unless
    // the sandbox was switched off from outside (QTWEBENGINE_DISABLE_SANDBOX or
    // --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS).
    static bool engineCanRun();

    // The engine's view; nullptr until the engine starts.
    QWebEngineView *view() const { return m_view; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void discardHiddenPage();

    // Outlives the view and its page, as the engine requires.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView *m_view = nullptr;
};
