// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sound/notifyhandler.h"
#include "sound/notifyvalue.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class AudioDevice;
class WaveStream;

// The sound player: holds at most one open WAV file and plays it in the
// background. open(), play() and close() run on the user-interface thread; a play runs
// on SDL's audio thread. The end of a play that asked for a notification comes
// back as a queued event, so the notify handler is never called from inside a command.
// A play that is cut off by close() (inside the next open(), or at destruction) is
// not reported. A report already queued when its play is closed is delivered
// all the same, without telling which file it concerns; as a cut-off play draws
// no report, a handler that starts a sound on every report is restarted at most
// once by such a stale one and cannot feed itself.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);
    // Closes an open device, waiting and without notification, whatever the
    // pending notify and wait settings say.
    ~SoundPlayer() override;

    // The full path that the next open() uses.
    void setFileName(const QString &path) { m_fileName = path; }
    // Called with this player as the sender for every notification; runs inside
    // the application-wide error report, so a handler may raise. One handler at a
    // time, not a signal: the animation window's loop sets and clears its hook
    // and must replace, never add to, whatever was set before.
    void setNotifyHandler(const NotifyHandler &handler) { m_notifyHandler = handler; }

    // Closes an open device first, then opens fileName() and the audio device.
    // Raises SoundDeviceError with libsndfile's, WaveStream's or SDL's text (or
    // "Unbekannter Fehler-Code") and stays closed when it fails. Always
    // finishes before returning; notifies only when a pending notify setting is true.
    void open();
    // Plays from the current position to the end and returns at once, unless a
    // pending wait setting is true: then it returns when the play has ended. Notifies
    // its end unless a pending notify setting is false. Raises SoundDeviceError with
    // "Kein MCI-Gerät geöffnet" when no device is open.
    void play();

    // The program needs no more than the above. The rest is for the tests: they
    // hold the player to its whole command set (close, the one-shot settings,
    // auto-rewind) and read its state to see what the windows asked of it.

    // error() after a failure that is not libsndfile's (whose error numbers are
    // small): no audio device could be opened, or SDL cannot convert the file.
    static constexpr int32_t DeviceFailure = 0x10000;
    static constexpr int32_t ConversionFailure = 0x10001;

    QString fileName() const { return m_fileName; }
    NotifyHandler notifyHandler() const { return m_notifyHandler; }
    // play() first rewinds a file that has been played to its end; on by default.
    void setAutoRewind(bool on) { m_autoRewind = on; }

    // Stops the sound at once and releases the file; nothing when closed.
    // Notifies only when a pending notify setting is true.
    void close();

    // One-shot settings: the value applies to the next command that takes
    // notice of it (close() with no device open does not), which uses it up.
    void setNotify(bool notify);
    void setWait(bool wait);

    // The cause of the latest notification; valid inside the notify handler.
    NotifyValue notifyValue() const { return m_notifyValue; }

    bool isOpen() const { return m_open; }
    // Changes with every open(); 0 when no device is open.
    uint16_t deviceId() const { return m_deviceId; }
    // The result of the latest open(), play() or close() that ran: 0 for success,
    // else libsndfile's error number, WaveStream::UnsupportedRate, DeviceFailure
    // or ConversionFailure.
    int32_t error() const { return m_error; }
    // True from play() until the sound has been handed to the device to its end
    // (its report, if asked for, is queued by then) or is closed.
    bool isPlaying() const { return m_playing.load(); }

protected:
    bool event(QEvent *event) override;

private:
    bool takeNotify(bool byDefault);
    bool takeWait(bool byDefault);
    // Queues a notification with one of NotifyMessage's codes; any thread.
    void post(int code);
    // Stops a play and releases the file, without notification.
    void release();
    // A stream of the file name's sound; throws SoundDeviceError with its error box.
    std::unique_ptr<WaveStream> openStream();
    // SDL's audio thread, device locked.
    void render(uint8_t *buffer, int length) noexcept;

    QString m_fileName;
    bool m_autoRewind = true;
    NotifyHandler m_notifyHandler;
    // Closed first by the destructor: until then its callback reads the members below.
    std::unique_ptr<AudioDevice> m_device;
    bool m_open = false;
    uint16_t m_deviceId = 0;
    int32_t m_error = 0;
    bool m_notify = false;
    bool m_notifyPending = false;
    bool m_wait = false;
    bool m_waitPending = false;
    NotifyValue m_notifyValue = NotifyValue::Successful;

    // Shared with the audio thread; changed only while the device is locked.
    std::unique_ptr<WaveStream> m_stream;
    std::atomic<bool> m_playing = false;
    bool m_reportEnd = false;
};
