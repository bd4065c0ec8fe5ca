// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/browsermodule.h"

#include "browser/browserengine.h"
#include "core/programerror.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <private/qopenglcontext_p.h>

#include <memory>

namespace {

QOpenGLContext *sharedContext = nullptr;

void deleteSharedContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

InvalidOperationError cannotShow(const QString &reason)
{
    return InvalidOperationError(QStringLiteral("Die Animation kann nicht gezeigt werden: ") + reason);
}

} // namespace

// The engine shares its OpenGL textures with the windows that show them. Qt
// would make the context they share at the application's start
// (AA_ShareOpenGLContexts), at a cost to every start; it is made here instead,
// also before the engine's libraries are loaded: they check for it as they load.
void BrowserModule::provideSharedContext()
{
    if (qt_gl_global_share_context())
        return;
    auto context = std::make_unique<QOpenGLContext>();
    // Without OpenGL the engine draws in software; it needs no shared context.
    if (!context->create())
        return;
    sharedContext = context.release();
    // Qt's OpenGL windows share with it whenever it exists (AA_ShareOpenGLContexts
    // would be too late now, and only draws a warning).
    qt_gl_set_global_share_context(sharedContext);
    // Before the platform's OpenGL goes with the application.
    qAddPostRoutine(deleteSharedContext);
}

QString BrowserModule::defaultPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt-browser.so");
}

BrowserEngine &BrowserModule::engine(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw cannotShow(QStringLiteral("der Web-Browser fehlt (%1 nicht gefunden)").arg(path));
    provideSharedContext();
    // The loader lets go of nothing when it goes: the module stays loaded, and
    // the next loader of the file finds the same root object.
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        throw cannotShow(QStringLiteral("der Web-Browser lässt sich nicht laden (%1)").arg(loader.errorString()));
    auto *engine = qobject_cast<BrowserEngine *>(root);
    if (!engine)
        throw cannotShow(QStringLiteral("%1 ist kein Web-Browser-Modul von Purzelbunt").arg(path));
    return *engine;
}
