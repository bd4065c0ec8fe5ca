// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/pageview.h"

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

// A page view on Qt WebEngine. Its profile is off the record: no disk cache,
// cookies, local storage or history.
class WebEnginePageView : public PageView {
public:
    explicit WebEnginePageView(QWidget *parent = nullptr);
    ~WebEnginePageView() override;

    void load(const QUrl &url) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void discardHiddenPage();

    // Outlives the view and its page, as the engine requires.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView *m_view;
};
