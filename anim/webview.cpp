// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/webview.h"

#include "anim/browsermodule.h"
#include "browser/browserengine.h"
#include "browser/pageview.h"
#include "core/programerror.h"

#include <QOpenGLWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

const QString fileScheme = QStringLiteral("file://");

QUrl target(const QString &url)
{
    if (url.startsWith(fileScheme))
        return QUrl::fromLocalFile(url.mid(fileScheme.size()));
    return QUrl(url);
}

} // namespace

WebView::WebView(QWidget *parent) : QWidget(parent), m_modulePath(BrowserModule::defaultPath())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    (new QOpenGLWidget(this))->hide();
}

bool WebView::engineCanRun()
{
    // The effective user counts, and the first variable by being set at all, even to "0" or to
    // nothing.
    return ::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
           || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

void WebView::navigate(const QString &url)
{
    if (!engineCanRun())
        throw InvalidOperationError(QStringLiteral(
            "Die Animation kann nicht gezeigt werden: der Web-Browser läuft nicht mit Administratorrechten"));
    // The view is made once and reused. If engine() throws, the pointer stays null, so the next
    // call tries again.
    if (!m_pageView) {
        m_pageView = BrowserModule::engine(m_modulePath).createPageView(this);
        layout()->addWidget(m_pageView);
        setFocusProxy(m_pageView);
        // The window shows already: the page takes the focus it had given the control.
        if (isVisible())
            m_pageView->show();
        // A null focus widget means nothing in the window has claimed the focus; another control
        // that has it keeps it.
        if (hasFocus() || window()->focusWidget() == nullptr)
            m_pageView->setFocus();
    }
    m_pageView->load(target(url));
}

void WebView::prepare()
{
    // Where the engine may not run, navigate throws before it needs a context.
    if (engineCanRun())
        BrowserModule::provideSharedContext();
}
