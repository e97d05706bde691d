#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Decodes a picture by its content, not its name (the border strip has no extension): BMP (RLE included)
// and PNG through Qt, PICT through our own reader. Malformed, unknown or oversized input gives a null image.
// Pictures with a palette stay 8-bit indexed, so a cache of many card pictures stays small.
QImage decodePicture(const QByteArray& data);

// The largest width or height accepted; larger pictures are refused before any pixel memory is allocated.
inline constexpr int kMaxPictureSide = 4096;

}  // namespace platform
