// libFuzzer target: the WAV header reader must answer for any bytes without crashing or reading out of bounds.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/WavInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<int> duration =
        platform::wavDurationMs(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (duration && *duration < 0)
        std::abort();  // a playing time is never negative
    return 0;
}
