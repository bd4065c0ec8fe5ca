// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// The descendant of `parent` of type T that the window's form names `name`,
// as the tests reach a window's widgets. A form without it ends the test
// program with a message naming the window, the type and the name: every test
// of that window depends on it.
template <typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found) {
        qFatal("%s has no %s named \"%s\"", parent->metaObject()->className(), T::staticMetaObject.className(),
               qPrintable(name));
    }
    return found;
}
