// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/jpegoptions.h"
#include "core/picture.h"
#include "core/progressstage.h"

#include <QImage>
#include <QWidget>

// A picture control: shows a Picture unscaled at its top-left corner (or centred),
// optionally takes the picture's size, decodes a JPEG picture at its first
// repaint, and reports the mouse through signals.
//
// With a fit size, a picture larger than it is shown scaled down to the largest
// size of its aspect within it, smoothly; a JPEG picture is then decoded at the
// DCT scale nearest above that size (JpegOptions::targetSize). Mouse positions
// stay the control's own; picturePosition() maps them to the picture's pixels.
//
// While a JPEG picture decodes, the program goes on handling its other events
// (repaints, the close box) every 50 ms, and holds the user's input until the
// decoding has ended (InputHold). The decoding stops when the control is hidden
// or gets another picture; the picture is then decoded anew at its next repaint.
//
// Mouse signals: the left, right and middle buttons count; other buttons (a
// mouse's back and forward buttons) emit nothing. A press emits pressed(); a
// left press and release over the control is a click. Qt delivers the second
// press of a double click as a double click instead of a press: for the left
// button it emits doubleClicked(), then pressed() as for any press, and its
// release is no click. Every release emits released().
class PictureView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(QSize fitSize READ fitSize WRITE setFitSize)
    Q_PROPERTY(bool incrementalDisplay READ incrementalDisplay WRITE setIncrementalDisplay)
    Q_PROPERTY(QString pictureResource READ pictureResource WRITE setPictureResource)

public:
    explicit PictureView(QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    // Replaces the picture; with autoSize the control then takes the picture's
    // size when both are above 0.
    void setPicture(Picture picture);
    // Sets the decoding options of a JPEG picture; nothing for other pictures. The
    // target size becomes the shown size when the picture is shown scaled down.
    // Options that already hold are left alone, so a decoded picture is kept.
    void setJpegOptions(const JpegOptions &options);

    // The size the picture is shown at: its own, or scaled down to the fit size.
    QSize shownSize() const;
    // The picture's pixel under the control's position `position` (outside the
    // picture when the position is).
    QPoint picturePosition(const QPoint &position) const;

    // The picture's bitmap as a drawing surface. With no picture, a white bitmap
    // of the control's size becomes the picture first. Raises InvalidOperationError
    // for a picture that is no bitmap. Call changed() after drawing.
    QImage &canvas();
    void changed();

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);
    // An invalid size (the default) shows every picture at its own size. With
    // autoSize, the control takes the shown size.
    QSize fitSize() const { return m_fitSize; }
    void setFitSize(const QSize &size);
    bool incrementalDisplay() const { return m_incrementalDisplay; }
    void setIncrementalDisplay(bool on) { m_incrementalDisplay = on; }
    // A built-in picture, loaded from the program's resources.
    QString pictureResource() const { return m_pictureResource; }
    void setPictureResource(const QString &resource);

signals:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button, const QPoint &position);
    void released(Qt::MouseButton button, const QPoint &position);
    // While a JPEG picture decodes: one Starting report, Running reports as the
    // decoder makes progress, one Ending report.
    void decodingProgress(ProgressStage stage, int percentDone);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint pictureOrigin() const;
    // The control's rectangle that `rect` of an image of `imageSize` is shown in.
    QRect shownRect(const QRect &rect, const QSize &imageSize) const;
    void fitToPicture();
    void decodeJpeg();
    void progress(ProgressStage stage, int percentDone, bool redrawNow, const QRect &band);

    Picture m_picture;
    // A fully decoded JPEG picture, or a bitmap shown scaled, converted once for painting.
    QImage m_decodedForPaint;
    QSize m_fitSize;
    bool m_decodeScheduled = false;
    bool m_decoding = false;
    bool m_autoSize = false;
    bool m_center = false;
    bool m_incrementalDisplay = false;
    bool m_leftPressed = false;
    QString m_pictureResource;
};
