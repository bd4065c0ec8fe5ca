// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/browserengine.h"

#include <QObject>

// The browser module's root object: pages shown by Qt WebEngine.
class WebEnginePlugin : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PURZELBUNT_BROWSER_ENGINE_IID)
    Q_INTERFACES(BrowserEngine)

public:
    WebEnginePlugin();

    PageView *createPageView(QWidget *parent) override;
};
