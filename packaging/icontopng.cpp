// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Converts the program's icon file to a PNG picture for the desktop's icon theme.
//   icontopng <icon.ico> <picture.png>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icontopng <icon.ico> <picture.png>\n");
        return 2;
    }
    // The ICO reader is a Qt image plugin, found through the application object.
    QCoreApplication app(argc, argv);
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icontopng: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
