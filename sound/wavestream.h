#pragma once

#include <SDL.h>
#include <sndfile.h>

#include <QString>

#include <vector>

// One WAV file being played: decoded by libsndfile and converted by SDL to the
// device's format while it plays, a buffer at a time, so that opening costs the
// same for every length. Used by one thread at a time.
class WaveStream {
public:
    // The sample rates played. SDL's resampler overflows on rates in the
    // millions; no real sound lies outside.
    static constexpr int MinRate = 1000;
    static constexpr int MaxRate = 384000;
    // open()'s result for a rate outside them; libsndfile's error numbers are small.
    static constexpr int UnsupportedRate = 0x10002;

    WaveStream() = default;
    ~WaveStream();

    WaveStream(const WaveStream &) = delete;
    WaveStream &operator=(const WaveStream &) = delete;

    // Opens the file at `path`: 0, or libsndfile's error number with its text in
    // errorText() (empty when libsndfile has none), or UnsupportedRate with
    // "Abtastrate <n> Hz wird nicht unterstützt (1000 bis 384000 Hz)".
    int open(const QString &path);

    // Sets up the conversion to `target`; false with SDL's text in errorText().
    bool convertTo(const SDL_AudioSpec &target);

    QString errorText() const { return m_errorText; }

    // Writes up to `length` bytes of the sound, in the target format, from the
    // current position; returns how many were written. Fewer than asked only
    // when the end is reached, after which atEnd() is true.
    int read(Uint8 *buffer, int length);
    bool atEnd() const { return m_atEnd; }

    // Back to the first frame.
    void rewind();

private:
    // Decodes the next frames into the converter; flushes it at the file's end.
    void decode();

    SNDFILE *m_file = nullptr;
    SF_INFO m_info {};
    SDL_AudioStream *m_converter = nullptr;
    std::vector<float> m_frames;
    bool m_flushed = false;
    bool m_atEnd = false;
    QString m_errorText;
};
