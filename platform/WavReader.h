#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

namespace platform {

// The sample layout of a WAV file we can play: PCM (tagged as such, or in the extensible layout with the PCM
// sub-format), mono or stereo, unsigned 8-bit or signed 16-bit little-endian samples, at one of the usual
// sample rates from 8000 to 48000 frames a second.
struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bytesPerSample = 0;

    int bytesPerFrame() const { return channels * bytesPerSample; }
    // The playing time of that many bytes of samples, in whole milliseconds rounded up; never negative.
    // For a format the reader gave: its rate and frame size are never 0.
    qint64 durationMs(qint64 bytes) const;
};

// Where a WAV file keeps its samples: dataSize bytes from dataOffset, whole frames only, at least one.
struct WavSamples {
    WavFormat format;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

// Reads the header of a WAV file of fileSize bytes whose first bytes are `head` (all of it, or more than
// the headers). Only chunk headers inside `head` are read. A data chunk that claims more than the file
// holds gives the whole frames that are there. Anything else that is not PCM in a format we play, or that
// holds no whole frame, gives nullopt.
std::optional<WavSamples> findWavSamples(QByteArrayView head, qint64 fileSize);

}  // namespace platform
