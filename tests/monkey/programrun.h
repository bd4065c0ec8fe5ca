// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program under test, started as a child process. The program reads its
// media from its own folder: with a media folder other than the program's, it
// runs from a scratch folder holding a copy of it and links to the media. Its
// output goes to a file (a pipe nobody reads would fill and stop it), whose
// end is shown when it fails.
class ProgramRun {
public:
    ProgramRun(const QString &program, const QString &media, const QStringList &arguments = {});
    ~ProgramRun();

    // Starts it with sound through SDL's dummy driver; as root, with the web
    // engine's sandbox off, which its engine refuses to start with for root.
    bool start(QString &why);
    qint64 pid() const;
    bool isRunning();
    // How it ended: "exited with code 0", "crashed (signal 11)".
    QString ending() const;
    // Whether it ended by itself, within `timeoutMs`, with code 0.
    bool endedCleanly(int timeoutMs);
    void kill();
    QString outputTail(int lines) const;

private:
    bool prepareFolder(QString &why);

    QString m_program;
    QString m_media;
    QStringList m_arguments;
    QTemporaryDir m_scratch;
    QString m_executable;
    QProcess m_process;
    qint64 m_pid = 0;
};
