// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/pictureview.h"

#include "controls/inputhold.h"
#include "core/errorreport.h"
#include "core/jpegpicture.h"
#include "core/programerror.h"

#include <QCoreApplication>
#include <QRectF>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>

#include <cmath>

PictureView::PictureView(QWidget *parent) : QWidget(parent) {}

void PictureView::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    m_decodedForPaint = QImage();
    m_decodeScheduled = false;
    fitToPicture();
    update();
}

void PictureView::fitToPicture()
{
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        resize(shownSize());
}

QSize PictureView::shownSize() const
{
    const QSize size(m_picture.width(), m_picture.height());
    if (!m_fitSize.isValid() || size.isEmpty() || (size.width() <= m_fitSize.width() && size.height() <= m_fitSize.height()))
        return size;
    // At least a pixel each way, however thin the picture.
    return size.scaled(m_fitSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void PictureView::setFitSize(const QSize &size)
{
    m_fitSize = size;
    m_decodedForPaint = QImage();
    fitToPicture();
    update();
}

QPoint PictureView::picturePosition(const QPoint &position) const
{
    const QPoint p = position - pictureOrigin();
    const QSize shown = shownSize();
    if (shown.isEmpty() || shown == QSize(m_picture.width(), m_picture.height()))
        return p;
    // The pixel whose shown area holds the position.
    return {int(std::floor((p.x() + 0.5) * m_picture.width() / shown.width())),
            int(std::floor((p.y() + 0.5) * m_picture.height() / shown.height()))};
}

QRect PictureView::shownRect(const QRect &rect, const QSize &imageSize) const
{
    const QSize shown = shownSize();
    if (imageSize == shown || imageSize.isEmpty())
        return rect.translated(pictureOrigin());
    const double sx = double(shown.width()) / imageSize.width();
    const double sy = double(shown.height()) / imageSize.height();
    return QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy)
        .toAlignedRect()
        .translated(pictureOrigin());
}

QImage &PictureView::canvas()
{
    switch (m_picture.kind()) {
    case Picture::Kind::Bitmap:
        break;
    case Picture::Kind::None: {
        QImage blank(width(), height(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        m_picture = Picture::fromBitmap(std::move(blank));
        break;
    }
    case Picture::Kind::Jpeg:
        throw InvalidOperationError(
            QStringLiteral("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält"));
    }
    return m_picture.bitmap();
}

void PictureView::setJpegOptions(const JpegOptions &options)
{
    JpegPicture *jpeg = m_picture.jpeg();
    if (!jpeg)
        return;
    JpegOptions shown = options;
    const QSize size = shownSize();
    if (size != QSize(jpeg->width(), jpeg->height()))
        shown.targetSize = size;
    // Setting options that already hold would discard a decoded picture.
    if (!(jpeg->options() == shown))
        jpeg->setOptions(shown);
}

void PictureView::changed()
{
    m_decodedForPaint = QImage();
    update();
}

void PictureView::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToPicture();
}

void PictureView::setCenter(bool on)
{
    m_center = on;
    update();
}

void PictureView::setPictureResource(const QString &resource)
{
    m_pictureResource = resource;
    QImage image(resource);
    setPicture(image.isNull() ? Picture() : Picture::fromBitmap(std::move(image)));
}

QPoint PictureView::pictureOrigin() const
{
    if (!m_center)
        return {0, 0};
    // Integer halves: a 48-pixel picture in a 46-pixel button loses one column
    // on each side.
    const QSize shown = shownSize();
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2};
}

void PictureView::paintEvent(QPaintEvent *event)
{
    switch (m_picture.kind()) {
    case Picture::Kind::None:
        return;
    case Picture::Kind::Bitmap: {
        QPainter painter(this);
        const QImage &bitmap = m_picture.bitmap();
        if (bitmap.size() == shownSize()) {
            painter.drawImage(pictureOrigin(), bitmap);
            return;
        }
        if (m_decodedForPaint.isNull())
            m_decodedForPaint = bitmap.scaled(shownSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(pictureOrigin(), m_decodedForPaint);
        return;
    }
    case Picture::Kind::Jpeg:
        break;
    }

    JpegPicture *jpeg = m_picture.jpeg();
    if (!jpeg->isDecoded()) {
        if (m_decoding) {
            // A repaint from inside the decoding: draw the rows so far, straight from
            // the decoder's 8-bit picture; a 32-bit copy of a large area would take
            // four bytes a pixel at every repaint.
            QPainter painter(this);
            const QImage &image = jpeg->image();
            const QRect shown = shownRect(image.rect(), image.size());
            const QRect area = event->rect() & shown;
            if (area.isEmpty())
                return;
            if (shown.size() == image.size()) {
                painter.drawImage(area.topLeft(), image, area.translated(-pictureOrigin()));
            } else {
                // Scaled quickly while it decodes; the raster engine reads only
                // the source pixels that the clipped area needs.
                painter.setClipRect(area);
                painter.drawImage(shown, image);
            }
            return;
        }
        // Qt paints only from paintEvent and a widget cannot repaint itself from
        // inside it, so the first paint starts the decoding right after it, on this
        // thread, where the incremental repaints and caption changes reach the screen.
        // Input held during the decoding is handed on after it, and after the report
        // of a failure.
        if (!m_decodeScheduled) {
            m_decodeScheduled = true;
            QTimer::singleShot(0, this, [this] {
                const InputHold held;
                ErrorReport::guard([this] { decodeJpeg(); });
            });
        }
        return;
    }
    if (m_decodedForPaint.isNull() && !jpeg->image().isNull()) {
        const QImage &image = jpeg->image();
        const QSize shown = shownSize();
        m_decodedForPaint = image.size() == shown
            ? image.convertToFormat(QImage::Format_RGB32)
            : image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    }
    QPainter painter(this);
    painter.drawImage(pictureOrigin(), m_decodedForPaint);
}

void PictureView::decodeJpeg()
{
    JpegPicture *jpeg = m_picture.jpeg();
    if (!jpeg || jpeg->isDecoded() || !m_decodeScheduled)
        return;
    m_decodeScheduled = false;
    // Hidden meanwhile (the window closed): decoded at the next repaint instead.
    if (!isVisible())
        return;
    m_decoding = true;
    // Keep the picture alive whatever a handler does to this control meanwhile.
    const Picture decoding = m_picture;
    const auto reset = qScopeGuard([this] {
        m_decoding = false;
        update();
    });
    jpeg->decode(
        [this](ProgressStage stage, int percentDone, bool redrawNow, const QRect &band) {
            progress(stage, percentDone, redrawNow, band);
        },
        {},
        [this, jpeg] {
            QCoreApplication::processEvents();
            return isVisible() && m_picture.jpeg() == jpeg;
        });
}

void PictureView::progress(ProgressStage stage, int percentDone, bool redrawNow, const QRect &band)
{
    if (redrawNow && m_incrementalDisplay)
        repaint(shownRect(band, m_picture.jpeg()->image().size()));
    emit decodingProgress(stage, percentDone);
}

namespace {

bool counts(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (!counts(event->button()))
        return;
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    emit pressed(event->button(), event->position().toPoint());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!counts(event->button()))
        return;
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = false;
        emit doubleClicked();
    }
    emit pressed(event->button(), event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!counts(event->button()))
        return;
    const QPoint p = event->position().toPoint();
    const bool click = event->button() == Qt::LeftButton && m_leftPressed && rect().contains(p);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    emit released(event->button(), p);
    if (click)
        emit clicked();
}
