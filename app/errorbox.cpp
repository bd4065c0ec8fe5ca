// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/errorbox.h"

#include <QApplication>
#include <QMessageBox>

void ErrorBox::show(const QString &text)
{
    // Over the topmost modal window when one is open: a report from its
    // handlers may come before the window system has made it the active one,
    // and a box over the active window would raise that over the modal one.
    QWidget *over = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Purzelbunt"), text, QMessageBox::Ok,
                    over ? over : QApplication::activeWindow());
    box.exec();
}
