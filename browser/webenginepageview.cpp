// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webenginepageview.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

WebEnginePageView::WebEnginePageView(QWidget *parent)
    : PageView(parent), m_profile(std::make_unique<QWebEngineProfile>()) // no storage name: off the record
{
    m_view = new QWebEngineView(m_profile.get(), this);
    // The menu would offer saving the page and viewing its source.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
}

WebEnginePageView::~WebEnginePageView()
{
    // The page must go before its profile.
    delete m_view;
}

void WebEnginePageView::load(const QUrl &url)
{
    // A discarded page becomes active again by itself when it loads.
    m_view->load(url);
}

void WebEnginePageView::hideEvent(QHideEvent *event)
{
    PageView::hideEvent(event);
    // Not at once: the hiding may come from inside an event that the page's own
    // widget is still to receive, and discarding replaces that widget.
    QTimer::singleShot(0, this, &WebEnginePageView::discardHiddenPage);
}

void WebEnginePageView::discardHiddenPage()
{
    QWebEnginePage *page = m_view->page();
    if (isVisible() || page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        return;
    // A page is discarded by way of frozen.
    page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}
