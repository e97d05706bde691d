#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// The largest width or height accepted; larger pictures are refused before any pixel memory is allocated.
inline constexpr int kMaxPictureSide = 4096;

// The most memory one picture may take while it is decoded: kMaxPictureSide square at 32 bits a pixel.
// Pictures that would need more (16-bit colour channels, say) are refused before they are decoded.
inline constexpr qint64 kMaxDecodedPictureBytes = qint64(kMaxPictureSide) * kMaxPictureSide * 4;

// The most of a picture that the controls showing it can show, and so the most that is kept of it.
struct PictureBound {
    QSize size{kMaxPictureSide, kMaxPictureSide};
    // false: the picture is drawn unscaled from the control's top-left corner, so only that corner, at most
    // `size`, is kept. true: it is drawn scaled, so it is kept whole, scaled down without smoothing until
    // neither side is larger than `size`.
    bool scaled = false;
};

// Decodes a picture by its content, not its name (the border strip has no extension): BMP (RLE included)
// and PNG through Qt, PICT through our own reader. Malformed, unknown or oversized input gives a null image;
// whether a picture is accepted does not depend on the bound. Pictures with a palette stay 8-bit indexed
// and no picture is kept at more than 32 bits a pixel, so a cache of many card pictures stays small. Our
// PICT reader decodes only the part that is kept; Qt's readers decode the whole picture and then cut it.
QImage decodePicture(const QByteArray& data, PictureBound bound = {});

}  // namespace platform
