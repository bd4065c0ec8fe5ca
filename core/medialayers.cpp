// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/medialayers.h"

#include "core/mediapath.h"

#include <QDir>
#include <QFile>

namespace {

// Builds an ordered list of folders and looks a name up in them, first match first.
// fromEnvironment() only fetches the variables; fromValues() turns them into layers through add(),
// so the order of the add() calls is the order of precedence. find() then asks mediaPathIn()
// folder by folder and keeps no result between calls.
std::optional<QByteArray> variable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// An absolute folder ending in '/', or an empty string for a relative or empty one.
QString absoluteFolder(const QByteArray &value, const char *below)
{
    const QString folder = QFile::decodeName(value);
    if (!folder.startsWith(QLatin1Char('/')))
        return {};
    // cleanPath() drops doubled and trailing slashes, so the final one is put back: "/srv/data/"
    // with "purzelbunt" gives "/srv/data/purzelbunt/".
    return QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(below)) + QLatin1Char('/');
}

} // namespace

MediaLayers MediaLayers::fromEnvironment(const QString &kitFolder)
{
    return fromValues(variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS"), kitFolder);
}

MediaLayers MediaLayers::fromValues(const std::optional<QByteArray> &home, const std::optional<QByteArray> &dataHome,
                                    const std::optional<QByteArray> &dataDirs, const QString &kitFolder)
{
    MediaLayers layers;
    // An unset variable becomes an empty value here, and an empty or relative one an empty folder,
    // so a single test covers all three.
    QString parents = absoluteFolder(dataHome.value_or(QByteArray()), "purzelbunt");
    if (parents.isEmpty())
        parents = absoluteFolder(home.value_or(QByteArray()), ".local/share/purzelbunt");
    layers.add(Kind::Parents, parents);

    QByteArray dirs = dataDirs.value_or(QByteArray());
    // Only an empty list gets the defaults; a list of nothing but relative entries adds no
    // household layer, as add() skips the empty folders they give.
    if (dirs.isEmpty())
        dirs = QByteArrayLiteral("/usr/local/share/:/usr/share/");
    for (const QByteArray &dir : dirs.split(':'))
        layers.add(Kind::Household, absoluteFolder(dir, "purzelbunt"));

    layers.add(Kind::Kit, kitFolder);
    return layers;
}

MediaLayers MediaLayers::withParentsFolder(const QString &folder) const
{
    MediaLayers layers;
    // Goes in first to keep its precedence. If the same folder is also a household or kit layer,
    // add() drops that later one.
    layers.add(Kind::Parents, folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    for (const Layer &layer : m_layers) {
        if (layer.kind != Kind::Parents)
            layers.add(layer.kind, layer.folder);
    }
    return layers;
}

MediaLayers::Match MediaLayers::find(const QString &name) const
{
    for (qsizetype i = 0; i < m_layers.size(); ++i) {
        const QString path = mediaPathIn(m_layers.at(i).folder, name);
        if (!path.isEmpty())
            return {path, i};
    }
    return {};
}

void MediaLayers::add(Kind kind, const QString &folder)
{
    if (folder.isEmpty())
        return;
    // The same folder twice (the kit's own folder among XDG_DATA_DIRS, say) is
    // looked at once, in its first place.
    const QString cleaned = QDir::cleanPath(folder) + QLatin1Char('/');
    // Both sides are cleaned, so "/a/b/../c" and "/a/c/" count as the same folder. Only the
    // spelling is compared; symbolic links are not resolved.
    for (const Layer &layer : m_layers) {
        if (QDir::cleanPath(layer.folder) + QLatin1Char('/') == cleaned)
            return;
    }
    m_layers.append({kind, folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')});
}
