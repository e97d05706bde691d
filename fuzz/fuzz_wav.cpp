// libFuzzer target: the WAV header reader. The input's first 8 bytes are the file's length, as the file
// system would give it (little-endian; the top bit is dropped), and the rest the bytes in hand. So the
// fuzzer steers every header field and the file's length apart, and reaches data sizes and lengths far
// beyond any input it writes. Whatever the reader finds must lie inside the file, hold whole frames of a
// format we play, and have a length that is the sample count rounded up: never negative, never off.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/WavReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    uint64_t claimed = 0;
    std::memcpy(&claimed, data, 8);
    const qint64 fileSize = qint64(claimed & 0x7FFF'FFFF'FFFF'FFFFull);
    const QByteArrayView head(data + 8, qsizetype(size - 8));

    const std::optional<platform::WavSamples> found = platform::findWavSamples(head, fileSize);
    if (!found) return 0;
    const platform::WavFormat& format = found->format;
    check(format.channels == 1 || format.channels == 2);
    check(format.bytesPerSample == 1 || format.bytesPerSample == 2);
    check(format.sampleRate >= 8000 && format.sampleRate <= 48000);
    check(found->dataOffset >= 44 && found->dataOffset <= head.size());  // after RIFF, fmt and data headers
    check(found->dataSize > 0 && found->dataSize <= 0xFFFFFFFFll);
    check(found->dataSize <= fileSize - found->dataOffset);
    check(found->dataSize % format.bytesPerFrame() == 0);

    const qint64 ms = format.durationMs(found->dataSize);
    check(ms >= 1);
    // (ms - 1) * rate < frames * 1000 <= ms * rate, in 128 bits so the check itself cannot overflow.
    const __int128 frames = found->dataSize / format.bytesPerFrame();
    check(__int128(ms - 1) * format.sampleRate < frames * 1000);
    check(frames * 1000 <= __int128(ms) * format.sampleRate);
    // Any byte count in this format, negative ones too, has a length, and none is negative.
    check(format.durationMs(qint64(claimed)) >= 0);
    return 0;
}
