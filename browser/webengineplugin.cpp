// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengineplugin.h"

#include "browser/webenginepageview.h"

#include <QCoreApplication>
#include <QQuickWindow>

WebEnginePlugin::WebEnginePlugin()
{
    // Before the first Qt Quick window, which draws the pages: the engine draws
    // with OpenGL, and Qt Quick would otherwise keep compiled shaders under the
    // user's cache folder.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

PageView *WebEnginePlugin::createPageView(QWidget *parent)
{
    return new WebEnginePageView(parent);
}
