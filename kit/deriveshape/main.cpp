// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Derives the palette window's stored shape from its background picture:
//   deriveshape <background.bmp> <shape.bin>
// The shape is the picture's cream pixels less the leftmost pixel of each run
// (StoredShape::derive). Prints the shape's totals for checking.
#include "core/programerror.h"
#include "core/storedshape.h"

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: deriveshape <background.bmp> <shape.bin>\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QImage background(input);
    if (background.isNull()) {
        std::fprintf(stderr, "deriveshape: cannot read %s\n", qPrintable(input));
        return 1;
    }
    try {
        const StoredShape shape = StoredShape::derive(background, qRgb(245, 242, 204));
        const QByteArray data = shape.serialise();
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
            std::fprintf(stderr, "deriveshape: cannot write %s\n", qPrintable(output));
            return 1;
        }
        qint64 runs = 0, pixels = 0, pairs = 0;
        int lastPairTop = -1;
        for (const QRect &r : shape.rects()) {
            runs += r.height();
            pixels += qint64(r.width()) * r.height();
            if (r.height() == 2 && r.top() != lastPairTop) {
                ++pairs;
                lastPairTop = r.top();
            }
        }
        const QRect b = shape.bounds();
        std::printf("%s: %lld bytes, %lld rectangles, %lld runs, %lld pixels, %lld joined row pairs, "
                    "bounds %d, %d, %d, %d\n",
                    qPrintable(output), qint64(data.size()), qint64(shape.rects().size()), runs, pixels, pairs,
                    b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    } catch (const ProgramError &e) {
        std::fprintf(stderr, "deriveshape: %s\n", e.what());
        return 1;
    }
    return 0;
}
