// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "webpage.h"

#include <QMetaProperty>
#include <QWidget>

// Searches every descendant of the view by class name, since inherits() compares strings and needs
// no engine type here. The first match is kept as a plain pointer: this object does not own the
// page and must not outlive it.
WebPage::WebPage(const QWidget *pageView)
{
    if (!pageView)
        return;
    const QList<QObject *> children = pageView->findChildren<QObject *>();
    for (QObject *child : children) {
        if (child->inherits("QWebEnginePage")) {
            m_page = child;
            return;
        }
    }
}

QString WebPage::title() const
{
    return m_page ? m_page->property("title").toString() : QString();
}

QUrl WebPage::url() const
{
    return m_page ? m_page->property("url").toUrl() : QUrl();
}

bool WebPage::isLoading() const
{
    return m_page && m_page->property("loading").toBool();
}

QByteArray WebPage::lifecycleState() const
{
    if (!m_page)
        return {};
    const QMetaObject *meta = m_page->metaObject();
    // The property holds an enum value, so its number is looked up in the enum's own key table to
    // give the name.
    const QMetaProperty property = meta->property(meta->indexOfProperty("lifecycleState"));
    return property.enumerator().valueToKey(property.read(m_page).toInt());
}
