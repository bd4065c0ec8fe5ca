// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/wavestream.h"

#include "core/programerror.h"

#include <QFile>

#include <algorithm>
#include <cstring>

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

// Why libsndfile could not open a file, in the error box's words.
QString openFailure(int code)
{
    switch (code) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return QStringLiteral("Das Format ist kein bekanntes Tonformat.");
    case SF_ERR_UNSUPPORTED_ENCODING:
        return QStringLiteral("Die Kodierung der Töne wird nicht unterstützt.");
    default:
        return QStringLiteral("Die Datei ist beschädigt oder in keinem lesbaren Tonformat.");
    }
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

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
    try {
        m_source.emplace(path);
    } catch (const FileOpenError &e) {
        m_errorText = e.message();
        return FileUnreadable;
    }
    ::fstat(m_source->descriptor(), &m_opened);
    // The descriptor stays MediaFile's: libsndfile leaves it open, whether it fails or not.
    m_file = sf_open_fd(m_source->descriptor(), SFM_READ, &m_info, SF_FALSE);
    const QString cannotPlay = QStringLiteral("Datei %1 kann nicht abgespielt werden. ").arg(path);
    if (!m_file) {
        // Only the user-interface thread opens files, so libsndfile's global
        // error belongs to this call.
        const int code = sf_error(nullptr);
        m_errorText = cannotPlay + openFailure(code);
        return code != 0 ? code : SF_ERR_UNRECOGNISED_FORMAT;
    }
    if (m_info.samplerate < MinRate || m_info.samplerate > MaxRate) {
        m_errorText = cannotPlay
            + QStringLiteral("Abtastrate %1 Hz wird nicht unterstützt (%2 bis %3 Hz).")
                  .arg(m_info.samplerate)
                  .arg(MinRate)
                  .arg(MaxRate);
        return UnsupportedRate;
    }
    m_channels = m_info.channels <= MaxConvertedChannels ? m_info.channels : 1;
    m_frames.resize(size_t(ChunkFrames) * size_t(m_info.channels));
    m_transfer.resize(size_t(ChunkFrames) * size_t(m_channels));
    m_inMemory = decodeWhole();
    return 0;
}

bool WaveStream::decodeWhole()
{
    const sf_count_t limit = std::min<sf_count_t>(sf_count_t(MemorySeconds) * m_info.samplerate,
                                                  MemorySamples / m_info.channels);
    if (m_info.frames > limit)
        return false;
    const size_t channels = size_t(m_info.channels);
    // frames is what the header promises; a damaged file may hold fewer.
    m_samples.reserve(size_t(std::max<sf_count_t>(m_info.frames, 0)) * channels);
    sf_count_t total = 0;
    for (;;) {
        m_samples.resize(size_t(total + ChunkFrames) * channels);
        const sf_count_t count = std::max<sf_count_t>(
            sf_readf_float(m_file, m_samples.data() + size_t(total) * channels, ChunkFrames), 0);
        total += count;
        if (count < ChunkFrames)
            break;
        if (total > limit) {
            // More than the header said: played from the file after all.
            m_samples = {};
            sf_seek(m_file, 0, SEEK_SET);
            return false;
        }
    }
    m_samples.resize(size_t(total) * channels);
    m_samples.shrink_to_fit();
    return true;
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
    m_targetFormat = target.format;
    m_targetChannels = target.channels;
    m_frameBytes = SDL_AUDIO_BITSIZE(target.format) / 8 * target.channels;
    if (m_inMemory)
        convertWhole();
    return true;
}

void WaveStream::convertWhole()
{
    const qint64 frames = qint64(m_samples.size() / size_t(m_info.channels));
    const qint64 bytes = ((frames * m_rate + m_info.samplerate / 2) / m_info.samplerate + 1) * m_frameBytes;
    m_converted.resize(size_t(bytes));
    size_t filled = 0;
    while (!m_atEnd && filled < m_converted.size()) {
        const int piece = int(std::min<size_t>(m_converted.size() - filled, size_t(1) << 20));
        filled += size_t(pump(m_converted.data() + filled, piece));
    }
    m_converted.resize(filled);
    m_converted.shrink_to_fit();
    m_samples = {};
    for (SDL_AudioStream *stage : m_stages)
        SDL_FreeAudioStream(stage);
    m_stages.clear();
    m_atEnd = false;
}

int WaveStream::read(Uint8 *buffer, int length)
{
    return m_inMemory ? readConverted(buffer, length) : pump(buffer, length);
}

int WaveStream::readConverted(Uint8 *buffer, int length)
{
    const size_t count = std::min(size_t(length), m_converted.size() - m_position);
    // A sound without frames holds no buffer to copy from.
    if (count > 0)
        std::memcpy(buffer, m_converted.data() + m_position, count);
    m_position += count;
    m_atEnd = m_position == m_converted.size();
    return int(count);
}

int WaveStream::pump(Uint8 *buffer, int length)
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
        count = nextFrames(m_frames.data(), ChunkFrames);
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

sf_count_t WaveStream::nextFrames(float *into, sf_count_t count)
{
    if (m_inMemory) {
        const size_t channels = size_t(m_info.channels);
        const size_t frames = std::min(size_t(count), m_samples.size() / channels - m_sampleFrame);
        std::copy_n(m_samples.begin() + ptrdiff_t(m_sampleFrame * channels), frames * channels, into);
        m_sampleFrame += frames;
        return sf_count_t(frames);
    }
    // Frames read while the file changes are dropped with the rest.
    if (!fileUnchanged())
        return 0;
    const sf_count_t got = std::max<sf_count_t>(sf_readf_float(m_file, into, count), 0);
    return fileUnchanged() ? got : 0;
}

bool WaveStream::fileUnchanged() const
{
    struct stat now {};
    return ::fstat(m_source->descriptor(), &now) == 0 && sameFile(now, m_opened);
}

bool WaveStream::holds(const QString &path, const SDL_AudioSpec &target) const
{
    if (!m_inMemory || !m_source || m_source->path() != path || m_rate != target.freq
        || m_targetFormat != target.format || m_targetChannels != target.channels)
        return false;
    struct stat now {};
    return ::stat(QFile::encodeName(path).constData(), &now) == 0 && now.st_dev == m_opened.st_dev
        && now.st_ino == m_opened.st_ino && sameFile(now, m_opened);
}

void WaveStream::rewind()
{
    if (m_inMemory) {
        m_position = 0;
        m_atEnd = false;
        return;
    }
    sf_seek(m_file, 0, SEEK_SET);
    for (SDL_AudioStream *stage : m_stages)
        SDL_AudioStreamClear(stage);
    m_decoded = 0;
    m_fileEnded = false;
    m_written = 0;
    m_atEnd = false;
}
