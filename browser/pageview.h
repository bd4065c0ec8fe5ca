// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QUrl;

// A view of a web page, made by the browser module. It writes nothing to disk,
// offers no context menu, and discards its page while it is hidden (no
// processor used, the page's renderer process ends); the next load loads afresh.
class PageView : public QWidget {
public:
    using QWidget::QWidget;

    // Starts loading `url` and returns at once; the page loads in the background.
    virtual void load(const QUrl &url) = 0;
};
