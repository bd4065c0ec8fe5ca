// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <vector>

// Holds the user's input to the program's windows (keys, mouse buttons and moves,
// wheel, touch) while it lives and hands it on, in the order it came, when it ends.
// A long job on the user-interface thread can so handle other events meanwhile
// (repaints, the close box) without acting on keys typed during it out of turn.
// Input to a modal window (a message box opened meanwhile) passes at once; held
// input for a window hidden or destroyed meanwhile is dropped. Holds nest: an inner
// one hands its input to the outer one, which keeps it in order.
class InputHold : public QObject {
public:
    InputHold();
    ~InputHold() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};
