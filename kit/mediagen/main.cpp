// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the media kit's pictures, lists what its sounds say, or measures a sound.
//   mediagen pictures <folder>   writes the key cards and the three pictures that
//                                answer the mouse as JPEG files into <folder>
//   mediagen speech              prints one line per spoken sound:
//                                file, pitch, speed and text, separated by tabs
//   mediagen loudness <file>     prints the sound's integrated loudness (LUFS) and
//                                true peak (dBTP), separated by a space
// The output depends only on this program and its fonts, so running it again
// reproduces the files byte for byte.
#include "animalpicture.h"
#include "cardpicture.h"
#include "emoji.h"
#include "facepicture.h"
#include "instrumentpicture.h"
#include "keycard.h"
#include "loudness.h"
#include "speech.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <exception>

namespace {

// Every third picture is progressive, so that everyday use decodes both kinds.
bool saveJpeg(const QImage &image, const QDir &folder, const QString &name, bool progressive)
{
    QImageWriter writer(folder.filePath(name), "jpeg");
    writer.setQuality(80);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "mediagen: cannot write %s: %s\n", qPrintable(writer.fileName()),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool fontsPresent()
{
    bool ok = true;
    for (const QString &family : {Emoji::Family, QStringLiteral("Andika")}) {
        if (!QFontDatabase::families().contains(family)) {
            std::fprintf(stderr, "mediagen: the font %s is missing (scripts/install-deps.sh installs it)\n",
                         qPrintable(family));
            ok = false;
        }
    }
    return ok;
}

int writePictures(const QDir &folder)
{
    if (!fontsPresent())
        return 1;
    const QList<KeyCard> &cards = KeyCard::all();
    for (int i = 0; i < cards.size(); ++i) {
        const QImage picture = CardPicture::draw(cards[i], i);
        for (const QString &name : cards[i].fileNames()) {
            if (!saveJpeg(picture, folder, name + QStringLiteral(".jpg"), i % 3 == 0))
                return 1;
        }
    }
    const bool ok = saveJpeg(InstrumentPicture::draw(), folder, QStringLiteral("i.jpg"), false)
        && saveJpeg(AnimalPicture::draw(), folder, QStringLiteral("t.jpg"), true)
        && saveJpeg(FacePicture::draw(), folder, QStringLiteral("g.jpg"), false);
    return ok ? 0 : 1;
}

int printLoudness(const QString &path)
{
    const std::optional<Loudness> loudness = Loudness::measure(path);
    if (!loudness) {
        std::fprintf(stderr, "mediagen: cannot measure the loudness of %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%.2f %.2f\n", loudness->lufs, loudness->truePeakDb);
    return 0;
}

void printSpeech()
{
    for (const Speech &s : Speech::all())
        std::printf("%s\t%d\t%d\t%s\n", s.file.toUtf8().constData(), s.pitch, s.speed, s.text.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("pictures"))
            return writePictures(QDir(args[1]));
        if (args.size() == 1 && args[0] == QLatin1String("speech")) {
            printSpeech();
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("loudness"))
            return printLoudness(args[1]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mediagen: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: mediagen pictures <folder> | mediagen speech | mediagen loudness <file>\n");
    return 2;
}
