// libFuzzer target: the whole picture decoder (BMP and PNG through Qt, PICT through our reader, chosen by
// content) must refuse or read any bytes without crashing, reading out of bounds or overflowing. Each input
// is decoded twice, whole and keeping only a small corner: the bound must never change whether a picture
// is accepted, and the corner must be the whole picture's top-left pixels.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage whole = platform::decodePicture(bytes);
    const QImage corner = platform::decodePicture(bytes, {QSize(5, 3)});
    if (whole.isNull() != corner.isNull())
        __builtin_trap();
    if (whole.isNull())
        return 0;
    // A picture that is read must be whole: every pixel can be looked at.
    (void)whole.pixel(whole.width() - 1, whole.height() - 1);
    if (whole.depth() > 32 || corner.size() != whole.size().boundedTo(QSize(5, 3)) ||
        corner.convertToFormat(QImage::Format_ARGB32) !=
            whole.copy(corner.rect()).convertToFormat(QImage::Format_ARGB32))
        __builtin_trap();
    return 0;
}
