// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound file as the sound player plays it: opened, converted to the format
// of the output device and read to its end in device-sized buffers, then
// rewound and its first buffer read again, as a looping sound starts over. No
// device is opened: the format is the one SDL's dummy and disk drivers give,
// exactly what the device asks for. The input reaches libsndfile as a file of
// its own, in memory.

#include "fuzzcheck.h"

#include "sound/audiodevice.h"
#include "sound/wavestream.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The file every input is written to: memory only, opened again by its name.
int memoryFile()
{
    static const int fd = memfd_create("fuzz-wave", 0);
    fuzzCheck(fd >= 0, "a memory file can be made");
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = memoryFile();
    fuzzCheck(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size), "the input is written");

    WaveStream stream;
    if (stream.open(QStringLiteral("/proc/self/fd/%1").arg(fd)) != 0)
        return 0;
    SDL_AudioSpec device {};
    device.freq = AudioDevice::RequestedRate;
    device.format = AudioDevice::RequestedFormat;
    device.channels = AudioDevice::RequestedChannels;
    device.samples = AudioDevice::BufferFrames;
    if (!stream.convertTo(device))
        return 0;

    const int length = AudioDevice::BufferFrames * AudioDevice::RequestedChannels
                       * int(SDL_AUDIO_BITSIZE(AudioDevice::RequestedFormat) / 8);
    std::vector<Uint8> buffer(size_t(length), 0);
    while (!stream.atEnd()) {
        const int got = stream.read(buffer.data(), length);
        fuzzCheck(got >= 0 && got <= length, "a read writes no more than asked");
        fuzzCheck(got == length || stream.atEnd(), "a short read comes only at the end");
    }
    stream.rewind();
    fuzzCheck(!stream.atEnd(), "a rewound sound is not at its end");
    stream.read(buffer.data(), length);
    return 0;
}
