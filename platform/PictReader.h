#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "platform/PictureDecoder.h"

namespace platform {

// Reads the PICT 2 pictures that our tools write: the 512-byte file header, the picture frame, the version
// and header opcodes, clip regions, one PackBitsRect (8-bit pixels with a colour table, read as an indexed
// image) or one DirectBitsRect (32-bit pixels packed by component, read as RGB32), and the end opcode.
// Anything else, truncated or corrupt data, and pictures wider or higher than kMaxPictureSide give a null
// image; the size is checked before any pixel memory is allocated. Only the top-left corner of at most
// `corner` is kept, and only that much memory is taken, but every row is still read and checked: whether a
// picture is accepted does not depend on the corner.
QImage readPict(const QByteArray& data, QSize corner = {kMaxPictureSide, kMaxPictureSide});

}  // namespace platform
