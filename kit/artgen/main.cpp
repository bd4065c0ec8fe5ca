// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's built-in pictures and its icon into the folder given as the
// only argument. The output depends on nothing but this program, so running it
// again reproduces the files byte for byte.
#include "buttonart.h"
#include "icowriter.h"
#include "paletteoutline.h"
#include "smileyart.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

bool saveImage(const QImage &image, const QDir &folder, const QString &name, const char *format)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, format)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveBytes(const QByteArray &bytes, const QDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    // Bitmaps from RGB32 images are written with 24 bits per pixel.
    const bool ok = saveImage(SmileyArt::startPicture(), folder, QStringLiteral("start.bmp"), "BMP")
        && saveImage(ButtonArt::palettePicture(), folder, QStringLiteral("palette.bmp"), "BMP")
        && saveImage(ButtonArt::figurePicture(), folder, QStringLiteral("figure.bmp"), "BMP")
        && saveImage(ButtonArt::colourSetPicture(), folder, QStringLiteral("colourset.bmp"), "BMP")
        && saveImage(PaletteOutline::background(), folder, QStringLiteral("palettebackground.bmp"), "BMP")
        && saveBytes(IcoWriter::sixteenColour(SmileyArt::smallIcon()), folder, QStringLiteral("purzelbunt.ico"))
        && saveImage(SmileyArt::largeIcon(256), folder, QStringLiteral("purzelbunt-256.png"), "PNG");
    return ok ? 0 : 1;
}
