// libFuzzer target: the key-file parser must answer for any bytes without crashing.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/KeyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const KeyFile key =
        parseKeyFile(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (key.active != (key.groupName.size() >= 5))
        std::abort();  // reporting is on exactly when the group name is long enough
    return 0;
}
