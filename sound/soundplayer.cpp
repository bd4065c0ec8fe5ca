// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/soundplayer.h"

#include "core/errorreport.h"
#include "sound/audiodevice.h"
#include "sound/notifymessage.h"
#include "sound/sounddeviceerror.h"
#include "sound/wavestream.h"

#include <QCoreApplication>

#include <utility>

namespace {

QString errorMessage(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Unbekannter Fehler-Code") : text;
}

uint16_t nextDeviceId()
{
    static uint16_t last = 0;
    if (++last == 0)
        ++last;
    return last;
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer()
{
    // The members go after this body, the device after those its callback
    // reads: closing it here first means SDL has stopped calling back before
    // any of them is destroyed. A report posted before goes with this object.
    m_device.reset();
}

void SoundPlayer::setNotify(bool notify)
{
    m_notify = notify;
    m_notifyPending = true;
}

void SoundPlayer::setWait(bool wait)
{
    m_wait = wait;
    m_waitPending = true;
}

bool SoundPlayer::takeNotify(bool byDefault)
{
    const bool notify = m_notifyPending ? m_notify : byDefault;
    m_notifyPending = false;
    return notify;
}

bool SoundPlayer::takeWait(bool byDefault)
{
    const bool wait = m_waitPending ? m_wait : byDefault;
    m_waitPending = false;
    return wait;
}

void SoundPlayer::post(int code)
{
    QCoreApplication::postEvent(this, new NotifyMessage(code));
}

std::unique_ptr<WaveStream> SoundPlayer::openStream()
{
    auto stream = std::make_unique<WaveStream>();
    if (const int code = stream->open(m_fileName)) {
        m_error = code;
        throw SoundDeviceError(errorMessage(stream->errorText()));
    }
    return stream;
}

void SoundPlayer::open()
{
    // The same file opened again unchanged (the animation's tune at its end)
    // keeps the sound decoded in memory: no decoding delays its next play.
    std::unique_ptr<WaveStream> stream;
    if (m_stream && m_stream->holds(m_fileName, m_device->format())) {
        m_device->exclusive([&] {
            stream = std::move(m_stream);
            m_playing = false;
            m_reportEnd = false;
        });
        stream->rewind();
    }
    if (m_deviceId != 0)
        close();
    // Opening always finishes before returning: a pending wait setting is only used up.
    takeWait(true);
    const bool notify = takeNotify(false);

    if (!stream)
        stream = openStream();
    if (!m_device)
        m_device = std::make_unique<AudioDevice>(
            [this](uint8_t *buffer, int length) { render(buffer, length); });
    if (!m_device->open()) {
        m_error = DeviceFailure;
        throw SoundDeviceError(errorMessage(m_device->errorText()));
    }
    // A sound kept from before fits a device that came back in the same format only.
    const bool converted = stream->holds(m_fileName, m_device->format());
    if (!converted && stream->isConverted())
        stream = openStream();
    if (!converted && !stream->convertTo(m_device->format())) {
        m_error = ConversionFailure;
        throw SoundDeviceError(errorMessage(stream->errorText()));
    }

    m_device->exclusive([&] {
        m_stream = std::move(stream);
        m_reportEnd = false;
    });
    m_open = true;
    m_deviceId = nextDeviceId();
    m_error = 0;
    if (notify)
        post(NotifyMessage::Successful);
}

void SoundPlayer::play()
{
    if (!m_open)
        throw SoundDeviceError(QStringLiteral("Kein MCI-Gerät geöffnet"));
    const bool notify = takeNotify(true);
    const bool wait = takeWait(false);

    m_device->exclusive([&] {
        if (!m_playing && m_autoRewind && m_stream->atEnd())
            m_stream->rewind();
        // A play that goes on keeps its pending report unless this one asks for
        // its own. Posted under the lock, so that it comes before the end's.
        if (notify && m_playing && m_reportEnd)
            post(NotifyMessage::Superseded);
        if (notify || !m_playing)
            m_reportEnd = notify;
        m_playing = true;
    });
    m_error = 0;
    if (wait)
        m_playing.wait(true);
}

void SoundPlayer::close()
{
    if (m_deviceId == 0)
        return;
    // Closing always finishes before returning: a pending wait setting is only used up.
    takeWait(true);
    const bool notify = takeNotify(false);
    release();
    m_open = false;
    m_deviceId = 0;
    m_error = 0;
    if (notify)
        post(NotifyMessage::Successful);
}

void SoundPlayer::release()
{
    if (!m_stream)
        return;
    std::unique_ptr<WaveStream> stream;
    m_device->exclusive([&] {
        stream = std::move(m_stream);
        m_playing = false;
        m_reportEnd = false;
    });
}

void SoundPlayer::render(uint8_t *buffer, int length) noexcept
{
    if (!m_playing)
        return;
    try {
        m_stream->read(buffer, length);
        if (!m_stream->atEnd())
            return;
        // The report is queued before the play counts as ended, so whoever sees
        // the end (isPlaying(), a waiting play()) finds its report in the queue.
        if (std::exchange(m_reportEnd, false))
            post(NotifyMessage::Successful);
    } catch (...) {
        // Nothing may unwind into SDL; a report that could not be posted is lost.
    }
    m_playing = false;
    m_playing.notify_all();
}

bool SoundPlayer::event(QEvent *event)
{
    if (event->type() != NotifyMessage::eventType())
        return QObject::event(event);

    switch (static_cast<NotifyMessage *>(event)->code()) {
    case NotifyMessage::Successful: m_notifyValue = NotifyValue::Successful; break;
    case NotifyMessage::Superseded: m_notifyValue = NotifyValue::Superseded; break;
    case NotifyMessage::Aborted: m_notifyValue = NotifyValue::Aborted; break;
    case NotifyMessage::Failure: m_notifyValue = NotifyValue::Failure; break;
    default: break;
    }
    // The handler may clear or replace the slot while it runs.
    const NotifyHandler handler = m_notifyHandler;
    ErrorReport::guard([&] { handler(this); });
    return true;
}
