// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/audiodevice.h"

#include <cstring>

AudioDevice::AudioDevice(RenderFunction render) : m_render(std::move(render)) {}

AudioDevice::~AudioDevice()
{
    if (m_id == 0)
        return;
    SDL_CloseAudioDevice(m_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open()
{
    if (m_id != 0)
        return true;

    // The program ends by its own window and by the usual signals: SDL must not
    // turn SIGINT and SIGTERM into quit events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Purzelbunt");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_errorText = QString::fromUtf8(SDL_GetError());
        return false;
    }

    SDL_AudioSpec wanted {};
    wanted.freq = RequestedRate;
    wanted.format = RequestedFormat;
    wanted.channels = RequestedChannels;
    wanted.samples = BufferFrames;
    wanted.callback = &AudioDevice::callback;
    wanted.userdata = this;
    // The buffer size is kept so that a new sound reaches the device within one
    // buffer; SDL converts when the hardware's period differs.
    const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE
                        | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &m_format, changes);
    if (id == 0) {
        m_errorText = QString::fromUtf8(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_id = id;
    m_errorText.clear();
    SDL_PauseAudioDevice(m_id, 0);
    return true;
}

void SDLCALL AudioDevice::callback(void *self, Uint8 *buffer, int length)
{
    auto *device = static_cast<AudioDevice *>(self);
    std::memset(buffer, device->m_format.silence, size_t(length));
    device->m_render(buffer, length);
}
