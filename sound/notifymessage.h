// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>

// The report that a notified command of the sound player has finished, posted to
// the player through Qt's event queue (from SDL's audio thread for the end of a
// play). The code is one of the notification codes below, a bit each.
class NotifyMessage : public QEvent {
public:
    static constexpr int Successful = 1;
    static constexpr int Superseded = 2;
    static constexpr int Aborted = 4;
    static constexpr int Failure = 8;

    explicit NotifyMessage(int code) : QEvent(eventType()), m_code(code) {}

    int code() const { return m_code; }

    static QEvent::Type eventType();

private:
    int m_code;
};
