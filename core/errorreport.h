// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The application-wide error report. Every event handler of the program runs its
// body through guard(): an exception that escapes the body ends it there and is
// handed to the installed presenter (the program shows a message box), so no
// exception ever unwinds through Qt's or a C library's frames. SilentAbort is silent.
// The program's application object reports the same way what a handler still lets
// escape into Qt's event delivery.
class ErrorReport {
public:
    using Presenter = std::function<void(const QString &text)>;

    // Installs what shows a report; the previous presenter is returned.
    static Presenter setPresenter(Presenter presenter);

    // The report text for an exception message: "." is appended when the last
    // character's code is above that of ".".
    static QString text(const QString &message);

    // Reports the exception `error` (nothing for SilentAbort).
    static void report(const std::exception_ptr &error) noexcept;

    template <typename Body>
    static void guard(Body &&body) noexcept
    {
        try {
            std::forward<Body>(body)();
        } catch (...) {
            report(std::current_exception());
        }
    }

    // A slot for QObject::connect that runs `method` of `object` inside guard():
    // an exception must never unwind through Qt's signal delivery.
    template <typename Object, typename... Args>
    static auto guarded(Object *object, void (Object::*method)(Args...))
    {
        return [object, method](Args... args) { guard([&] { (object->*method)(args...); }); };
    }
};
