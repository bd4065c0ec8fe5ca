#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of the program's failures. The message is the German text shown by the
// application-wide error report.
class ProgramError : public std::exception {
public:
    explicit ProgramError(QString message)
        : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
