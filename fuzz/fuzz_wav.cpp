// libFuzzer target: the WAV header reader must answer for any bytes without crashing or reading out of bounds.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::WavSamples> found =
        platform::findWavSamples(QByteArrayView(data, qsizetype(size)), qsizetype(size));
    if (found && found->format.durationMs(found->dataSize) < 0)
        std::abort();  // a playing time is never negative
    return 0;
}
