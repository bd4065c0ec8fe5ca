// Times JpegPicture: header reading and decoding with the main window's settings
// (8-bit, 236 colours, progressive display), optionally in 24-bit colour or
// without the quick passes of progressive display.
//
//   jpegbench [--runs N] [--24bit] [--one-pass] FILE.jpg...
//   jpegbench --make-ppm WIDTH HEIGHT FILE.ppm
//
// The second form writes a photo-like test picture (soft colour clouds with fine
// grain, the same for the same size) to be turned into JPEG files with cjpeg.

#include "core/programerror.h"
#include "core/jpegpicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Lays 60 translucent colour spots over a plain ground and then adds noise pixel by pixel. All
// numbers come from one seeded sequence, so a draw that is added or moved changes everything after
// it, and timings taken with older pictures no longer compare.
QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 160));
    QRandomGenerator random(4711);
    {
        // The block ends the painter before the rows are written through scanLine(), so no
        // painting is under way on the image by then.
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            const QPointF centre(random.bounded(width), random.bounded(height));
            // The factor runs from 1 to 8: at 1600 x 1200 the unit is 2800 / 40 = 70, giving radii
            // from 70 to 560 pixels.
            const qreal radius = (width + height) / 40.0 * (1 + random.bounded(8));
            QRadialGradient gradient(centre, radius);
            gradient.setColorAt(0, QColor(random.bounded(256), random.bounded(256), random.bounded(256), 200));
            gradient.setColorAt(1, Qt::transparent);
            painter.setBrush(gradient);
            painter.drawEllipse(centre, radius, radius);
        }
    }
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // From -12 to 12, one value for all three channels, so the grain changes brightness
            // more than hue. The clamp matters because qRgb() keeps just the low eight bits: 250 +
            // 12 = 262 would turn into 6.
            const int grain = int(random.bounded(25)) - 12;
            const auto channel = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return image;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. An even count gives
// the upper of the two middle values: with 10 runs, the sixth smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int usage()
{
    std::fprintf(stderr, "usage: jpegbench [--runs N] [--24bit] [--one-pass] FILE.jpg...\n"
                         "       jpegbench --make-ppm WIDTH HEIGHT FILE.ppm\n");
    // Status 2 stands for a wrong call, 1 for a file that could not be read, decoded or written.
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    // Recognised as the first argument only; further back it would be taken for a file name.
    if (arguments.value(0) == QLatin1String("--make-ppm")) {
        if (arguments.size() != 4)
            return usage();
        const QImage image = photoLike(arguments[1].toInt(), arguments[2].toInt());
        return image.save(arguments[3], "PPM") ? 0 : 1;
    }

    int runs = 10;
    JpegOptions options = JpegOptions::pictureView();
    QStringList files;
    // The number of runs is raised to at least 1, also when it does not parse and toInt() gives 0,
    // because the median and the minimum below need a value.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--24bit"))
            options.pixelFormat8 = false;
        else if (arguments[i] == QLatin1String("--one-pass"))
            options.progressiveDisplay = false;
        else
            files.append(arguments[i]);
    }
    if (files.isEmpty())
        return usage();

    std::printf("%-40s %9s %7s %12s %12s\n", "file", "size", "scans", "header ms", "decode ms");
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        // The whole file is in memory before any timer starts, so disk access stays out of the
        // figures.
        const QByteArray bytes = file.readAll();
        std::vector<double> header;
        std::vector<double> decode;
        try {
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                // A new picture for each run, so that no run profits from an earlier one's
                // decoding. The constructor is what counts as header time; setOptions() falls
                // between the two measurements and is in neither.
                JpegPicture picture(bytes);
                header.push_back(timer.nsecsElapsed() / 1e6);
                picture.setOptions(options);
                timer.restart();
                picture.decode();
                decode.push_back(timer.nsecsElapsed() / 1e6);
            }
            const JpegPicture picture(bytes);
            const QString size = QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
            std::printf("%-40s %9s %7s %12.3f %12.1f   (median of %d; min %.1f)\n", qPrintable(path),
                        qPrintable(size), picture.isProgressive() ? "several" : "one", median(header),
                        median(decode), runs, *std::min_element(decode.begin(), decode.end()));
        } catch (const ProgramError &e) {
            // The first file that fails ends the program; results already printed for earlier
            // files stand.
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.message()));
            return 1;
        }
    }
    return 0;
}
