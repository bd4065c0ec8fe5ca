// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The folders a media name is looked up in, in order: the parents' folder
// ($XDG_DATA_HOME/purzelbunt/, by default ~/.local/share/purzelbunt/), then
// purzelbunt/ in each folder of $XDG_DATA_DIRS (by default /usr/local/share/ and
// /usr/share/), then the program's own folder with the kit it ships. The first
// folder that holds a match wins; within a folder mediaPathIn's rule holds.
// Nothing is made or written: a folder that does not exist is passed over.
class MediaLayers {
public:
    enum class Kind { Parents, Household, Kit };

    struct Layer {
        Kind kind;
        // Ends in '/'.
        QString folder;
    };

    struct Match {
        // Empty when no layer holds the name.
        QString path;
        // Into layers(); -1 when nothing matched.
        qsizetype layer = -1;
    };

    // The layers of the environment: XDG_DATA_HOME and XDG_DATA_DIRS as the XDG
    // base directory rules read them (unset, empty or relative: the defaults;
    // relative entries of XDG_DATA_DIRS are left out), over `kitFolder`. No
    // parents' folder when neither XDG_DATA_HOME nor HOME gives an absolute path.
    static MediaLayers fromEnvironment(const QString &kitFolder);
    // The same from the values given (nullopt: unset).
    static MediaLayers fromValues(const std::optional<QByteArray> &home, const std::optional<QByteArray> &dataHome,
                                  const std::optional<QByteArray> &dataDirs, const QString &kitFolder);

    // These layers with `folder` in the parents' place.
    MediaLayers withParentsFolder(const QString &folder) const;

    const QList<Layer> &layers() const { return m_layers; }

    // The first layer's file that answers `name`, read afresh from the folders.
    Match find(const QString &name) const;

private:
    // Adds `folder` unless it is empty or already a layer.
    void add(Kind kind, const QString &folder);

    QList<Layer> m_layers;
};
