// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least Qt Widgets program that shows a picture window: a label with the
// pixmap of the picture file named by its argument, and nothing else. The
// start benchmark measures the program's start and memory against this one's:
//
//   bash bench/bench-start.sh
//
// and runs it as
//
//   build/leastqt resources/start.bmp

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label;
    label.setPixmap(QPixmap(QApplication::arguments().value(1)));
    label.show();
    return QApplication::exec();
}
