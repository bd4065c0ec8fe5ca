// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/audiodevice.h"

#include <cstring>
#include <utility>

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
    // The sound server's volume controls show the program by name and icon, and
    // apply their rules for games to its stream. SDL 2.26 hands the role to
    // PipeWire only, and the icon to no server: for PulseAudio (and PipeWire's
    // pulse server) libpulse takes them from PULSE_PROP_<property> as SDL
    // connects, and the server gives the client's properties to its streams.
    // What the user has set there stays.
    SDL_SetHint(SDL_HINT_APP_NAME, "Purzelbunt");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Purzelbunt");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Purzelbunt");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    for (const auto &[property, value] : {std::pair {"PULSE_PROP_application.icon_name", "purzelbunt"},
                                          std::pair {"PULSE_PROP_media.role", "game"}}) {
        if (!qEnvironmentVariableIsSet(property))
            qputenv(property, value);
    }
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
