// libFuzzer target: the key-file reader must answer for any bytes without crashing. The input's first byte
// sets the size of the pieces the file comes in (1 to 256 bytes), so line ends fall on every boundary; the
// rest is the file. Reporting is on exactly when the group name is long enough, and the group name never
// holds a line end.
#include <QList>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/KeyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = size_t(data[0]) + 1;
    size_t at = 1;
    const KeyFile key = readKeyFile([&](char* buffer, qint64 room) {
        const size_t count = std::min({piece, size_t(room), size - at});
        std::copy_n(data + at, count, buffer);
        at += count;
        return qint64(count);
    });
    if (key.active != (key.groupName.toUcs4().size() >= 5)) std::abort();
    if (key.groupName.contains(u'\r') || key.groupName.contains(u'\n')) std::abort();
    return 0;
}
