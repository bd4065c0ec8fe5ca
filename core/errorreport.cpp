// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/errorreport.h"

#include "core/programerror.h"

#include <cstdio>

namespace {

// The presenter is a function-local static, built on first use, so a report can come before
// setPresenter. The returned reference lets setPresenter swap the stored function in place.
ErrorReport::Presenter &presenter()
{
    static ErrorReport::Presenter instance = [](const QString &text) {
        std::fprintf(stderr, "Purzelbunt: %s\n", text.toLocal8Bit().constData());
    };
    return instance;
}

QString messageOf(const std::exception_ptr &error)
{
    // Rethrowing recovers the type the exception_ptr hides.
    try {
        std::rethrow_exception(error);
    } catch (const ProgramError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

bool isSilent(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

ErrorReport::Presenter ErrorReport::setPresenter(Presenter newPresenter)
{
    return std::exchange(presenter(), std::move(newPresenter));
}

QString ErrorReport::text(const QString &message)
{
    // "Fehler" gains a full stop and "Fehler!" does not, while "Fehler?" becomes "Fehler?."
    // because "?" lies above ".". The emptiness test comes first because back() needs a character.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ErrorReport::report(const std::exception_ptr &error) noexcept
{
    // The null test must precede isSilent(), since rethrowing a null exception_ptr is undefined.
    if (!error || isSilent(error))
        return;
    try {
        if (presenter())
            presenter()(text(messageOf(error)));
    } catch (...) {
        // A presenter that fails has nothing left to report with.
    }
}
