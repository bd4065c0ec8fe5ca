// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Watches for the program's modal message boxes, records what each showed and
// presses its button, so a test can trigger a failure and check the report.
class MessageBoxCatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttons;
    };

    MessageBoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_boxes.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        });
        m_timer.start(10);
    }

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList texts;
        for (const Box &box : m_boxes)
            texts << box.text;
        return texts;
    }

private:
    QTimer m_timer;
    QList<Box> m_boxes;
};
