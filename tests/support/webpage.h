// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QObject;
class QWidget;

// The browser engine's page inside a page view, read through Qt's meta-object
// system: the tests, like the program, link nothing of the engine, which comes
// with the browser module. An empty WebPage (no view yet, or no page in it)
// reads as nothing loaded.
class WebPage {
public:
    explicit WebPage(const QWidget *pageView);

    bool exists() const { return m_page != nullptr; }
    QString title() const;
    QUrl url() const;
    bool isLoading() const;
    // "Active", "Frozen" or "Discarded".
    QByteArray lifecycleState() const;

private:
    QObject *m_page = nullptr;
};
