#include "sound/tmediaplayer.h"

#include "core/emcideviceerror.h"
#include "core/errorreport.h"
#include "sound/taudiodevice.h"
#include "sound/tnotifymessage.h"
#include "sound/twavestream.h"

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

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer()
{
    Release();
}

void TMediaPlayer::setNotify(bool notify)
{
    m_notify = notify;
    m_notifyPending = true;
}

void TMediaPlayer::setWait(bool wait)
{
    m_wait = wait;
    m_waitPending = true;
}

bool TMediaPlayer::TakeNotify(bool byDefault)
{
    const bool notify = m_notifyPending ? m_notify : byDefault;
    m_notifyPending = false;
    return notify;
}

bool TMediaPlayer::TakeWait(bool byDefault)
{
    const bool wait = m_waitPending ? m_wait : byDefault;
    m_waitPending = false;
    return wait;
}

void TMediaPlayer::Post(int code)
{
    QCoreApplication::postEvent(this, new TNotifyMessage(code));
}

void TMediaPlayer::Open()
{
    if (m_deviceId != 0)
        Close();
    // Opening always finishes before returning: a pending Wait is only used up.
    TakeWait(true);
    const bool notify = TakeNotify(false);

    auto stream = std::make_unique<TWaveStream>();
    if (const int code = stream->Open(FileName)) {
        m_error = code;
        throw EMCIDeviceError(errorMessage(stream->ErrorText()));
    }
    if (!m_device)
        m_device = std::make_unique<TAudioDevice>(
            [this](uint8_t *buffer, int length) { Render(buffer, length); });
    if (!m_device->Open()) {
        m_error = DeviceFailure;
        throw EMCIDeviceError(errorMessage(m_device->ErrorText()));
    }
    if (!stream->ConvertTo(m_device->Format())) {
        m_error = ConversionFailure;
        throw EMCIDeviceError(errorMessage(stream->ErrorText()));
    }

    m_device->Exclusive([&] {
        m_stream = std::move(stream);
        m_reportEnd = false;
    });
    m_open = true;
    m_deviceId = nextDeviceId();
    m_error = 0;
    if (notify)
        Post(TNotifyMessage::Successful);
}

void TMediaPlayer::Play()
{
    if (!m_open)
        throw EMCIDeviceError(QStringLiteral("Kein MCI-Gerät geöffnet"));
    const bool notify = TakeNotify(true);
    const bool wait = TakeWait(false);

    m_device->Exclusive([&] {
        if (!m_playing && AutoRewind && m_stream->AtEnd())
            m_stream->Rewind();
        // A play that goes on keeps its pending report unless this one asks for
        // its own. Posted under the lock, so that it comes before the end's.
        if (notify && m_playing && m_reportEnd)
            Post(TNotifyMessage::Superseded);
        if (notify || !m_playing)
            m_reportEnd = notify;
        m_playing = true;
    });
    m_error = 0;
    if (wait)
        m_playing.wait(true);
}

void TMediaPlayer::Close()
{
    if (m_deviceId == 0)
        return;
    // Closing always finishes before returning: a pending Wait is only used up.
    TakeWait(true);
    const bool notify = TakeNotify(false);
    Release();
    m_open = false;
    m_deviceId = 0;
    m_error = 0;
    if (notify)
        Post(TNotifyMessage::Successful);
}

void TMediaPlayer::Release()
{
    if (!m_stream)
        return;
    std::unique_ptr<TWaveStream> stream;
    m_device->Exclusive([&] {
        stream = std::move(m_stream);
        m_playing = false;
        m_reportEnd = false;
    });
}

void TMediaPlayer::Render(uint8_t *buffer, int length) noexcept
{
    if (!m_playing)
        return;
    try {
        m_stream->Read(buffer, length);
        if (!m_stream->AtEnd())
            return;
        // The report is queued before the play counts as ended, so whoever sees
        // the end (IsPlaying, a waiting Play) finds its report in the queue.
        if (std::exchange(m_reportEnd, false))
            Post(TNotifyMessage::Successful);
    } catch (...) {
        // Nothing may unwind into SDL; a report that could not be posted is lost.
    }
    m_playing = false;
    m_playing.notify_all();
}

bool TMediaPlayer::event(QEvent *event)
{
    if (event->type() != TNotifyMessage::eventType())
        return QObject::event(event);

    switch (static_cast<TNotifyMessage *>(event)->code()) {
    case TNotifyMessage::Successful: m_notifyValue = nvSuccessful; break;
    case TNotifyMessage::Superseded: m_notifyValue = nvSuperseded; break;
    case TNotifyMessage::Aborted: m_notifyValue = nvAborted; break;
    case TNotifyMessage::Failure: m_notifyValue = nvFailure; break;
    default: break;
    }
    // The handler may clear or replace the slot while it runs.
    const TNotifyEvent handler = OnNotify;
    ErrorReport::guard([&] { handler(this); });
    return true;
}
