// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the colouring book's nine pages and their button pictures:
//   pagegen <media folder> <resources folder>
// writes MB1.BMP .. MB9.BMP (460 x 460, 1 bit) to the media folder and
// thumb1.bmp .. thumb9.bmp (48 x 48, 24 bits) to the resources folder. The
// output depends on nothing but this program, so running it again gives the
// same files.
#include "bmpfile.h"
#include "drawings.h"
#include "thumbnail.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <media folder> <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir media(QString::fromLocal8Bit(argv[1]));
    const QDir resources(QString::fromLocal8Bit(argv[2]));
    int number = 0;
    for (Drawing draw : Drawings) {
        ++number;
        LineDrawing drawing;
        draw(drawing);
        const QImage page = drawing.page();
        const QString pageFile = media.filePath(QStringLiteral("MB%1.BMP").arg(number));
        const QString thumbFile = resources.filePath(QStringLiteral("thumb%1.bmp").arg(number));
        if (!BmpFile::writeMono(page, pageFile) || !BmpFile::writeRgb24(thumbnailOf(page), thumbFile)) {
            std::fprintf(stderr, "cannot write %s or %s\n", qPrintable(pageFile), qPrintable(thumbFile));
            return 1;
        }
    }
    return 0;
}
