// libFuzzer target: the PICT reader must refuse or read any bytes without crashing or reading out of bounds.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/PictReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QImage image =
        platform::readPict(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A picture that is read must be whole: every pixel can be looked at.
    if (!image.isNull())
        (void)image.pixel(image.width() - 1, image.height() - 1);
    return 0;
}
