#include "anim/webview.h"

#include "anim/browsermodule.h"
#include "browser/browserengine.h"
#include "browser/pageview.h"
#include "core/invalidoperationerror.h"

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
}

bool WebView::engineCanRun()
{
    return ::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
           || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

void WebView::navigate(const QString &url)
{
    if (!engineCanRun())
        throw InvalidOperationError(QStringLiteral(
            "Die Animation kann nicht gezeigt werden: der Web-Browser läuft nicht mit Administratorrechten"));
    startEngine();
    m_pageView->load(target(url));
}

void WebView::start()
{
    if (!engineCanRun())
        return;
    try {
        startEngine();
    } catch (const InvalidOperationError &) {
        // Reported by navigate, which comes once the window shows, over it.
    }
}

void WebView::startEngine()
{
    if (m_pageView)
        return;
    m_pageView = BrowserModule::engine(m_modulePath).createPageView(this);
    layout()->addWidget(m_pageView);
    setFocusProxy(m_pageView);
}
