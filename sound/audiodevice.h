// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <QScopeGuard>
#include <QString>

#include <functional>

// The output device: SDL's default audio device, opened through SDL's audio
// subsystem alone and kept running (silence between sounds) until destroyed.
// The callback runs on SDL's audio thread with a buffer of about 10 ms.
class AudioDevice {
public:
    // What the device asks for; the device may give another rate, format or
    // channel count (format() tells), never another buffer size. SDL's disk and
    // dummy drivers give exactly this.
    static constexpr int RequestedRate = 48000;
    static constexpr SDL_AudioFormat RequestedFormat = AUDIO_F32SYS;
    static constexpr int RequestedChannels = 2;
    static constexpr int BufferFrames = 512;

    // Fills `length` bytes of `buffer`, which holds silence on entry, in format()'s
    // format. Called on SDL's audio thread with the device locked; must not throw.
    using RenderFunction = std::function<void(Uint8 *buffer, int length)>;

    explicit AudioDevice(RenderFunction render);
    ~AudioDevice();

    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // Opens and starts the device unless it is open. On failure returns false,
    // leaves SDL's audio subsystem as it was and keeps SDL's text in errorText().
    bool open();
    bool isOpen() const { return m_id != 0; }
    QString errorText() const { return m_errorText; }
    const SDL_AudioSpec &format() const { return m_format; }

    // Runs `change` while the callback is not running: what it changes is seen
    // by the next callback. Only while the device is open.
    template <typename Change>
    void exclusive(Change &&change)
    {
        SDL_LockAudioDevice(m_id);
        const auto unlock = qScopeGuard([this] { SDL_UnlockAudioDevice(m_id); });
        change();
    }

private:
    static void SDLCALL callback(void *self, Uint8 *buffer, int length);

    RenderFunction m_render;
    SDL_AudioDeviceID m_id = 0;
    SDL_AudioSpec m_format {};
    QString m_errorText;
};
