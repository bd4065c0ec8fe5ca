// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <optional>

// Sets the environment variable `name` to `value`, or unsets it for no value,
// while an instance lives; it gets back its old value, or its absence, when the
// instance goes. A failing check that returns early from a test so cannot leave
// the change to the cases after it.
//
//     EnvironmentOverride unwritable("SDL_DISKAUDIOFILE", QFile::encodeName(path));
//     EnvironmentOverride sandboxOn("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const std::optional<QByteArray> &value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        set(value);
    }

    ~EnvironmentOverride() { set(m_saved); }

    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name.constData(), *value);
        else
            qunsetenv(m_name.constData());
    }

    const QByteArray m_name;
    std::optional<QByteArray> m_saved;
};
