#include "sound/wavestream.h"

#include <QFile>

namespace {

// Frames decoded at a time: a little more than one device buffer.
constexpr int ChunkFrames = 1024;

// SDL converts up to this many channels; wider files are mixed down to mono first.
constexpr int MaxConvertedChannels = 8;

} // namespace

WaveStream::~WaveStream()
{
    if (m_converter)
        SDL_FreeAudioStream(m_converter);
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
    m_frames.resize(size_t(ChunkFrames) * size_t(m_info.channels));
    return 0;
}

bool WaveStream::convertTo(const SDL_AudioSpec &target)
{
    const int channels = m_info.channels <= MaxConvertedChannels ? m_info.channels : 1;
    m_converter = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(channels), m_info.samplerate,
                                     target.format, target.channels, target.freq);
    if (!m_converter) {
        m_errorText = QString::fromUtf8(SDL_GetError());
        return false;
    }
    return true;
}

int WaveStream::read(Uint8 *buffer, int length)
{
    int filled = 0;
    while (filled < length && !m_atEnd) {
        const int got = SDL_AudioStreamGet(m_converter, buffer + filled, length - filled);
        if (got < 0) {
            m_atEnd = true;
            break;
        }
        filled += got;
        if (filled == length)
            break;
        if (m_flushed && got == 0)
            m_atEnd = true;
        else if (!m_flushed)
            decode();
    }
    return filled;
}

void WaveStream::decode()
{
    const sf_count_t count = sf_readf_float(m_file, m_frames.data(), ChunkFrames);
    if (count > 0) {
        const int channels = m_info.channels;
        int samples = int(count) * channels;
        if (channels > MaxConvertedChannels) {
            for (sf_count_t frame = 0; frame < count; ++frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += m_frames[size_t(frame * channels + c)];
                m_frames[size_t(frame)] = sum / float(channels);
            }
            samples = int(count);
        }
        SDL_AudioStreamPut(m_converter, m_frames.data(), samples * int(sizeof(float)));
    }
    // A short read is the end of the file, or of what a damaged file holds.
    if (count < ChunkFrames) {
        SDL_AudioStreamFlush(m_converter);
        m_flushed = true;
    }
}

void WaveStream::rewind()
{
    sf_seek(m_file, 0, SEEK_SET);
    SDL_AudioStreamClear(m_converter);
    m_flushed = false;
    m_atEnd = false;
}
