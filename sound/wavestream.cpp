// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/wavestream.h"

#include <QFile>

#include <algorithm>

namespace {

// Frames decoded, and moved from one converter to the next, at a time: a
// little more than one device buffer.
constexpr int ChunkFrames = 1024;

// The most one converter raises the rate. SDL holds back about a thousand
// frames of a stream's input and converts them at once, so one step yields
// a few thousand frames at most.
constexpr int StepFactor = 4;

// SDL converts up to this many channels; wider files are mixed down to mono first.
constexpr int MaxConvertedChannels = 8;

} // namespace

WaveStream::~WaveStream()
{
    for (SDL_AudioStream *stage : m_stages)
        SDL_FreeAudioStream(stage);
    if (m_file)
        sf_close(m_file);
}

int WaveStream::open(const QString &path)
{
    m_info = {};
    m_file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &m_info);
    if (!m_file) {
        // Only the user-interface thread opens files, so libsndfile's global
        // error belongs to this call.
        const int code = sf_error(nullptr);
        m_errorText = QString::fromUtf8(sf_strerror(nullptr));
        return code != 0 ? code : SF_ERR_UNRECOGNISED_FORMAT;
    }
    if (m_info.samplerate < MinRate || m_info.samplerate > MaxRate) {
        m_errorText = QStringLiteral("Abtastrate %1 Hz wird nicht unterstützt (%2 bis %3 Hz)")
                          .arg(m_info.samplerate)
                          .arg(MinRate)
                          .arg(MaxRate);
        return UnsupportedRate;
    }
    m_channels = m_info.channels <= MaxConvertedChannels ? m_info.channels : 1;
    m_frames.resize(size_t(ChunkFrames) * size_t(m_info.channels));
    m_transfer.resize(size_t(ChunkFrames) * size_t(m_channels));
    return 0;
}

bool WaveStream::convertTo(const SDL_AudioSpec &target)
{
    const auto add = [this](int rate, SDL_AudioFormat format, int channels, int toRate) {
        SDL_AudioStream *stage = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(m_channels), rate, format,
                                                    Uint8(channels), toRate);
        if (!stage) {
            m_errorText = QString::fromUtf8(SDL_GetError());
            return false;
        }
        m_stages.push_back(stage);
        return true;
    };
    int rate = m_info.samplerate;
    for (; rate * StepFactor < target.freq; rate *= StepFactor) {
        if (!add(rate, AUDIO_F32SYS, m_channels, rate * StepFactor))
            return false;
    }
    if (!add(rate, target.format, target.channels, target.freq))
        return false;
    m_rate = target.freq;
    m_frameBytes = SDL_AUDIO_BITSIZE(target.format) / 8 * target.channels;
    return true;
}

int WaveStream::read(Uint8 *buffer, int length)
{
    int filled = 0;
    while (filled < length && !m_atEnd) {
        int wanted = length - filled;
        if (m_fileEnded) {
            // The sound ends where the file's frames end. The silence after
            // them pushes through what the converters hold back; SDL's own
            // flush loses some of it, up to half a second when the input ends
            // on a whole block.
            const qint64 frames = (m_decoded * m_rate + m_info.samplerate / 2) / m_info.samplerate;
            wanted = int(std::min<qint64>(wanted, (frames - m_written) * m_frameBytes));
            if (wanted <= 0) {
                m_atEnd = true;
                break;
            }
        }
        const int got = SDL_AudioStreamGet(m_stages.back(), buffer + filled, wanted);
        if (got < 0) {
            m_atEnd = true;
            break;
        }
        filled += got;
        m_written += got / m_frameBytes;
        if (got == 0)
            feed(m_stages.size() - 1);
    }
    return filled;
}

void WaveStream::feed(size_t stage)
{
    if (stage == 0) {
        decode();
        return;
    }
    SDL_AudioStream *source = m_stages[stage - 1];
    while (SDL_AudioStreamAvailable(source) == 0) {
        if (m_atEnd)
            return;
        feed(stage - 1);
    }
    const int got = SDL_AudioStreamGet(source, m_transfer.data(), int(m_transfer.size() * sizeof(float)));
    // A converter that fails ends the sound rather than the callback waiting for it.
    if (got < 0 || SDL_AudioStreamPut(m_stages[stage], m_transfer.data(), got) < 0)
        m_atEnd = true;
}

void WaveStream::decode()
{
    sf_count_t count = 0;
    if (!m_fileEnded) {
        count = std::max<sf_count_t>(sf_readf_float(m_file, m_frames.data(), ChunkFrames), 0);
        // A short read is the end of the file, or of what a damaged file holds.
        m_fileEnded = count < ChunkFrames;
        m_decoded += count;
        const int channels = m_info.channels;
        if (channels > MaxConvertedChannels) {
            for (sf_count_t frame = 0; frame < count; ++frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += m_frames[size_t(frame * channels + c)];
                m_frames[size_t(frame)] = sum / float(channels);
            }
        }
    }
    if (count == 0) {
        count = ChunkFrames;
        std::fill_n(m_frames.begin(), count * m_channels, 0.0f);
    }
    if (SDL_AudioStreamPut(m_stages.front(), m_frames.data(), int(count) * m_channels * int(sizeof(float))) < 0)
        m_atEnd = true;
}

void WaveStream::rewind()
{
    sf_seek(m_file, 0, SEEK_SET);
    for (SDL_AudioStream *stage : m_stages)
        SDL_AudioStreamClear(stage);
    m_decoded = 0;
    m_fileEnded = false;
    m_written = 0;
    m_atEnd = false;
}
