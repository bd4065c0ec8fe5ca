#include "anim/webview.h"

#include "core/invalidoperationerror.h"

#include <QCoreApplication>
#include <QQuickWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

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

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView()
{
    // The page must go before its profile.
    delete m_view;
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
    start();
    // A discarded page becomes active again by itself when it loads.
    m_view->load(target(url));
}

void WebView::start()
{
    if (m_view || !engineCanRun())
        return;
    // Qt Quick, which draws the page, would otherwise keep compiled shaders
    // under the user's cache folder.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // The page is drawn by a Qt Quick widget that the view adds only when its
    // first page appears. One held from now on, never shown, has the window
    // made fit for it when it is created, so it is not made anew later.
    (new QQuickWidget(this))->hide();
    // A profile without a storage name is off the record.
    m_profile = std::make_unique<QWebEngineProfile>();
    m_view = new QWebEngineView(m_profile.get(), this);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout()->addWidget(m_view);
    setFocusProxy(m_view);
}

void WebView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Not at once: the hiding may come from inside an event that the page's own
    // widget is still to receive, and discarding replaces that widget.
    if (m_view)
        QTimer::singleShot(0, this, &WebView::discardHiddenPage);
}

void WebView::discardHiddenPage()
{
    QWebEnginePage *page = m_view->page();
    if (isVisible() || page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        return;
    // A page is discarded by way of frozen.
    page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}
