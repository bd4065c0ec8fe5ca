// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

ProgramRun::ProgramRun(const QString &program, const QString &media, const QStringList &arguments)
    : m_program(program), m_media(media), m_arguments(arguments)
{
}

// The child must be gone before the members are destroyed: m_scratch goes after m_process and
// takes with it the folder the child works in and may run from.
ProgramRun::~ProgramRun()
{
    kill();
}

// Settles m_executable, the path start() launches: the program where it stands, or a copy in the
// scratch folder. The checks come before the first write, so a wrong path leaves the scratch
// folder empty.
bool ProgramRun::prepareFolder(QString &why)
{
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable()) {
        why = QStringLiteral("no program at %1").arg(m_program);
        return false;
    }
    if (!m_scratch.isValid()) {
        why = QStringLiteral("no scratch folder: %1").arg(m_scratch.errorString());
        return false;
    }
    const QDir media(m_media);
    if (!media.exists()) {
        why = QStringLiteral("no media folder at %1").arg(m_media);
        return false;
    }
    // Both sides are folders with links resolved, since canonicalPath() of a file leaves out its
    // name. A program /a/bin/game with media at /a/bin/../bin gives /a/bin twice and runs in
    // place.
    if (media.canonicalPath() == program.canonicalPath()) {
        m_executable = program.absoluteFilePath();
        return true;
    }
    // A link to the program would not do: the program finds its folder
    // through /proc/self/exe, which names the file linked to.
    const QDir folder(m_scratch.filePath(QStringLiteral("program")));
    m_executable = folder.filePath(program.fileName());
    // QFile::copy() carries the permissions over, so the copy stays executable. It refuses to
    // overwrite, so with a separate media folder a second start() of the same object ends here.
    if (!QDir().mkpath(folder.path()) || !QFile::copy(program.absoluteFilePath(), m_executable)) {
        why = QStringLiteral("cannot copy the program to %1").arg(folder.path());
        return false;
    }
    // Subfolders are not linked, hidden files are. A media file with the program's own name is
    // left out because the copy already has that name.
    for (const QFileInfo &file : media.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName() != program.fileName())
            QFile::link(file.absoluteFilePath(), folder.filePath(file.fileName()));
    }
    return true;
}

bool ProgramRun::start(QString &why)
{
    if (!prepareFolder(why))
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    if (::geteuid() == 0 && !environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // Environment, output file and working directory take effect when the process starts, so they
    // are set before it.
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // With the channels merged, standard error lands in this file too. outputTail() reads it under
    // the same name.
    m_process.setStandardOutputFile(m_scratch.filePath(QStringLiteral("output.txt")));
    // Files the program writes under relative paths land in the scratch folder and go with it.
    m_process.setWorkingDirectory(m_scratch.path());
    m_process.start(m_executable, m_arguments);
    if (!m_process.waitForStarted(30000)) {
        why = QStringLiteral("cannot start %1: %2").arg(m_executable, m_process.errorString());
        return false;
    }
    // Kept apart because QProcess forgets the process id once the child has ended, while pid()
    // still has to name it.
    m_pid = m_process.processId();
    return true;
}

qint64 ProgramRun::pid() const
{
    return m_pid;
}

// The wait of 0 ms lets QProcess notice the child's end without an event loop; state() alone could
// go on saying Running.
bool ProgramRun::isRunning()
{
    return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0);
}

QString ProgramRun::ending() const
{
    if (m_process.state() != QProcess::NotRunning)
        return QStringLiteral("still running");
    // After a crash on Unix, exitCode() holds the number of the signal, not an exit code.
    if (m_process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed (signal %1)").arg(m_process.exitCode());
    return QStringLiteral("exited with code %1").arg(m_process.exitCode());
}

bool ProgramRun::endedCleanly(int timeoutMs)
{
    // waitForFinished() also returns false for a process that has already ended, hence the look at
    // the state first. A timeout leaves the program running.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
        return false;
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void ProgramRun::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The wait collects the ended child, so that ending() can tell how it went.
    m_process.kill();
    m_process.waitForFinished(30000);
}

QString ProgramRun::outputTail(int lines) const
{
    QFile file(m_scratch.filePath(QStringLiteral("output.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList all = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With 10 lines and 3 wanted, the tail starts at index 7; with 2 lines and 3 wanted, the -1 is
    // raised to 0 and both are returned. Empty lines were dropped before the count.
    return all.mid(qMax<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}
