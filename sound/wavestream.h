// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/mediafile.h"
#include "sound/mappedallocator.h"

#include <SDL.h>
#include <sndfile.h>

#include <QString>

#include <optional>
#include <sys/stat.h>
#include <vector>

// One sound file being played, in any format libsndfile reads (WAVE, FLAC,
// Ogg Vorbis and Opus, MP3). A sound of up to MemorySeconds is decoded whole
// when it is opened and converted whole by convertTo(), so playing it reads no
// file and allocates nothing, and a file overwritten while it plays changes
// nothing that is heard. A longer one is decoded and converted while it plays,
// a buffer at a time, and ends where its file is found changed (its size or
// time of change) rather than play what is written over it. Used by one thread
// at a time.
class WaveStream {
public:
    // The sample rates played. SDL's resampler overflows on rates in the
    // millions; no real sound lies outside.
    static constexpr int MinRate = 1000;
    static constexpr int MaxRate = 384000;
    // open()'s result for a rate outside them; libsndfile's error numbers are small.
    static constexpr int UnsupportedRate = 0x10002;
    // open()'s result for a file that cannot be opened or is no regular file.
    static constexpr int FileUnreadable = 0x10003;
    // The longest sound held in memory: 2 minutes, and no more samples than 2
    // minutes of 48 kHz stereo (46 MB as 32-bit floats; the converted sound
    // takes as much again).
    static constexpr int MemorySeconds = 120;
    static constexpr qint64 MemorySamples = qint64(MemorySeconds) * 48000 * 2;

    WaveStream() = default;
    ~WaveStream();

    WaveStream(const WaveStream &) = delete;
    WaveStream &operator=(const WaveStream &) = delete;

    // Opens the file at `path` through MediaFile and decodes it into memory when
    // it is short enough: 0, or an error number with the error box's German text,
    // which names the file, in errorText(): FileUnreadable (MediaFile's text),
    // libsndfile's error number ("Datei <path> kann nicht abgespielt werden. " and
    // why), or UnsupportedRate ("... Abtastrate <n> Hz wird nicht unterstützt
    // (1000 bis 384000 Hz).").
    int open(const QString &path);

    // Sets up the conversion to `target`, and for a sound in memory converts it
    // whole; false with SDL's text in errorText().
    bool convertTo(const SDL_AudioSpec &target);

    QString errorText() const { return m_errorText; }
    // convertTo() has set up a conversion.
    bool isConverted() const { return m_rate != 0; }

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

    // Whether this sound is held in memory, converted to `target`, and is the
    // file at `path` as that is now (the same file, unchanged since it was
    // opened): then it may be played again from the start without decoding.
    bool holds(const QString &path, const SDL_AudioSpec &target) const;

private:
    // Puts the next piece into converter `stage`: decoded frames for the
    // first, what the one before gives for the others.
    void feed(size_t stage);
    // Decodes the next frames into the first converter; silence once the file
    // has ended, which pushes its last frames through.
    void decode();
    // Up to `count` frames from the decoded sound or, streaming, from the file;
    // fewer at its end, none once the file has changed.
    sf_count_t nextFrames(float *into, sf_count_t count);
    // Whether the file is still the one opened; streaming only.
    bool fileUnchanged() const;
    // Reads the whole sound into m_samples; false when it is longer than MemorySeconds.
    bool decodeWhole();
    // Converts the whole sound in memory into m_converted.
    void convertWhole();
    // The converted bytes from the current position; for a sound in memory.
    int readConverted(Uint8 *buffer, int length);
    // The converters' output, for read() and convertWhole().
    int pump(Uint8 *buffer, int length);

    std::optional<MediaFile> m_source;
    struct stat m_opened {};
    SNDFILE *m_file = nullptr;
    SF_INFO m_info {};
    // A rate far below the target's is raised in steps: SDL converts what it
    // holds of a stream's input at once, and without steps a callback would
    // turn a thousand frames of a 1000 Hz file into fifty thousand.
    std::vector<SDL_AudioStream *> m_stages;
    int m_channels = 0; // of the frames put into the converters
    int m_rate = 0; // the target's
    SDL_AudioFormat m_targetFormat = 0;
    int m_targetChannels = 0;
    int m_frameBytes = 0; // the target's
    std::vector<float> m_frames;
    std::vector<float> m_transfer;
    sf_count_t m_decoded = 0; // frames since the start
    bool m_fileEnded = false;
    qint64 m_written = 0; // target frames since the start
    bool m_atEnd = false;
    QString m_errorText;

    bool m_inMemory = false;
    std::vector<float, MappedAllocator<float>> m_samples; // the decoded frames, until converted
    size_t m_sampleFrame = 0; // the next frame of m_samples to convert
    std::vector<Uint8, MappedAllocator<Uint8>> m_converted; // the whole sound in the target format
    size_t m_position = 0; // into m_converted
};
