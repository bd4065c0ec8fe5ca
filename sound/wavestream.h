// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

    // The open file's frames, sample rate and channels, as libsndfile reads them.
    const SF_INFO &info() const { return m_info; }

    // After convertTo(): writes up to `length` bytes of the sound, in the target
    // format, from the current position; returns how many were written. Fewer
    // than asked only when the end is reached, after which atEnd() is true.
    // Whatever the ratio of the rates, one call makes each converter convert a
    // few thousand frames at most.
    int read(Uint8 *buffer, int length);
    bool atEnd() const { return m_atEnd; }

    // Back to the first frame.
    void rewind();

private:
    // Puts the next piece into converter `stage`: decoded frames for the
    // first, what the one before gives for the others.
    void feed(size_t stage);
    // Decodes the next frames into the first converter; silence once the file
    // has ended, which pushes its last frames through.
    void decode();

    SNDFILE *m_file = nullptr;
    SF_INFO m_info {};
    // A rate far below the target's is raised in steps: SDL converts what it
    // holds of a stream's input at once, and without steps a callback would
    // turn a thousand frames of a 1000 Hz file into fifty thousand.
    std::vector<SDL_AudioStream *> m_stages;
    int m_channels = 0; // of the frames put into the converters
    int m_rate = 0; // the target's
    int m_frameBytes = 0; // the target's
    std::vector<float> m_frames;
    std::vector<float> m_transfer;
    sf_count_t m_decoded = 0; // frames since the start
    bool m_fileEnded = false;
    qint64 m_written = 0; // target frames since the start
    bool m_atEnd = false;
    QString m_errorText;
};
