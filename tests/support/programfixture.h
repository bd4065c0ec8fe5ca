// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/program.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program for one test function: its four windows, the main window
// shown and active, and an empty temporary folder as the program folder.
class ProgramFixture {
public:
    // Call from init(): QVERIFY(fixture.start()).
    bool start() { return useNewFolder() && startProgram(); }

    // The first half of start(), for tests that put files into the folder
    // before the windows are created.
    bool useNewFolder()
    {
        // A failed init() runs no cleanup(): end the earlier program first.
        stop();
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        setProgramFolder(m_dir->path());
        return true;
    }

    // The second half of start(); ends a program started before.
    bool startProgram()
    {
        // One program at a time: the old windows go before the new ones come.
        m_program.reset();
        m_program = std::make_unique<Program>();
        m_program->start();
        return QTest::qWaitForWindowActive(m_program->mainWindow());
    }

    // Call from cleanup().
    void stop()
    {
        m_program.reset();
        setProgramFolder(QString());
        m_dir.reset();
    }

    Program &program() const { return *m_program; }
    MainWindow *mainWindow() const { return m_program->mainWindow(); }
    PaletteWindow *paletteWindow() const { return m_program->paletteWindow(); }
    ColouringBookWindow *colouringBook() const { return m_program->colouringBook(); }
    SoundPlayer *soundPlayer() const { return m_program->soundPlayer(); }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    bool writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The bytes of `image` in the file format `format` ("bmp", "jpeg").
    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(image))
            qFatal("cannot write fixture: %s", qPrintable(writer.errorString()));
        return bytes;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Program> m_program;
};
