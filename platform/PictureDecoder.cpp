#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "platform/LittleEndian.h"
#include "platform/PictReader.h"

namespace platform {
namespace {

// No picture is kept deeper than 32 bits a pixel: 16-bit colour channels (some PNGs) become 8-bit ones,
// all that a screen shows, and a cache of such pictures takes half the memory.
QImage atMost32BitsAPixel(QImage image) {
    if (image.depth() <= 32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Qt's BMP and PNG readers cannot decode part of a picture: they read it whole, within
// kMaxDecodedPictureBytes, and the reader then keeps the top-left corner.
QImage decodeWithQt(const QByteArray& data, const char* format, QSize corner) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QSize size = reader.size();
    if (size.height() < 0 && size.height() >= -kMaxPictureSide)  // Qt gives a top-down BMP's height as negative
        size.setHeight(-size.height());
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    const int bitsPerPixel = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    if (bitsPerPixel <= 0 || qint64(size.width()) * size.height() * bitsPerPixel / 8 > kMaxDecodedPictureBytes)
        return {};
    const QSize kept = size.boundedTo(corner);
    if (kept != size)
        reader.setClipRect(QRect(QPoint(0, 0), kept));
    QImage image;
    if (!reader.read(&image))
        return {};
    return atMost32BitsAPixel(std::move(image));
}

// Walks an RLE8 or RLE4 pixel stream without drawing: it must reach its end-of-picture mark, or the end of
// its last row, within the data.
bool rleReachesItsEnd(const QByteArray& data, qint64 at, qint64 height, bool fourBit) {
    const auto byteAt = [&data](qint64 i) { return quint8(data[i]); };
    qint64 row = 0;
    while (row < height) {
        if (at + 2 > data.size())
            return false;
        const int count = byteAt(at);
        const int code = byteAt(at + 1);
        at += 2;
        if (count > 0)  // a run of one colour
            continue;
        if (code == 0) {  // end of line
            ++row;
        } else if (code == 1) {  // end of picture
            return true;
        } else if (code == 2) {  // move right and down
            if (at + 2 > data.size())
                return false;
            row += byteAt(at + 1);
            at += 2;
        } else {  // `code` pixels stored as they are, padded to a 16-bit word
            const qint64 bytes = fourBit ? (code + 1) / 2 : code;
            at += (bytes + 1) / 2 * 2;
            if (at > data.size())
                return false;
        }
    }
    return true;
}

constexpr qint64 kFileHeaderBytes = 14;
constexpr quint32 kCoreHeaderBytes = 12;  // 16-bit width and height, 3-byte palette entries
constexpr quint32 kV4HeaderBytes = 108;   // from this size on the colour masks are inside the header
enum Compression : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Qt draws what it can of a cut-off BMP; a picture with rows missing is no picture for us. The header is
// read as Qt reads it: the pixels start where the file header says, unless that is before the end of the
// information header, its colour masks and its palette. Width and height are checked against
// kMaxPictureSide before anything is multiplied, so no size computed here can overflow.
bool bmpHoldsItsPixels(const QByteArray& data) {
    if (data.size() < kFileHeaderBytes + 4)
        return false;
    const quint32 headerBytes = readLittleEndian<quint32>(data, kFileHeaderBytes);
    const bool core = headerBytes == kCoreHeaderBytes;
    if (!core && headerBytes != 40 && headerBytes != 64 && headerBytes != kV4HeaderBytes && headerBytes != 124)
        return false;  // a layout Qt does not read
    if (data.size() < kFileHeaderBytes + qint64(headerBytes))
        return false;
    const qint64 width = core ? readLittleEndian<qint16>(data, 18) : readLittleEndian<qint32>(data, 18);
    // A negative height: the rows are stored top-down.
    const qint64 height =
        qAbs(core ? readLittleEndian<qint16>(data, 20) : qint64(readLittleEndian<qint32>(data, 22)));
    const int bitsPerPixel = readLittleEndian<quint16>(data, core ? 24 : 28);
    const quint32 compression = core ? quint32(kRgb) : readLittleEndian<quint32>(data, 30);
    const quint32 coloursUsed = core ? 0 : readLittleEndian<quint32>(data, 46);
    if (width <= 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide || coloursUsed > 256)
        return false;

    qint64 pixelsAt = kFileHeaderBytes + headerBytes;
    if (headerBytes < kV4HeaderBytes && compression == kBitFields)
        pixelsAt += 3 * 4;
    else if (headerBytes < kV4HeaderBytes && compression == kAlphaBitFields)
        pixelsAt += 4 * 4;
    if (bitsPerPixel <= 8)
        pixelsAt += (coloursUsed ? coloursUsed : 1 << bitsPerPixel) * (core ? 3 : 4);
    // Qt takes an offset below 0 as none.
    pixelsAt = std::max<qint64>(pixelsAt, readLittleEndian<qint32>(data, 10));
    if (pixelsAt >= data.size())
        return false;

    switch (compression) {
        case kRle8:
        case kRle4:
            return rleReachesItsEnd(data, pixelsAt, height, compression == kRle4);
        case kRgb:
        case kBitFields:
        case kAlphaBitFields:
            switch (bitsPerPixel) {
                case 1:
                case 4:
                case 8:
                case 16:
                case 24:
                case 32: {
                    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
                    return rowBytes * height <= data.size() - pixelsAt;
                }
                default:
                    return false;
            }
        default:  // JPEG or PNG inside a BMP, or unknown: nothing to tell whether it is whole
            return false;
    }
}

}  // namespace

QImage decodePicture(const QByteArray& data, PictureBound bound) {
    // A picture that is drawn scaled is decoded whole and scaled afterwards.
    const QSize corner = bound.scaled ? QSize(kMaxPictureSide, kMaxPictureSide) : bound.size;
    QImage image;
    if (data.startsWith("BM"))
        image = bmpHoldsItsPixels(data) ? decodeWithQt(data, "bmp", corner) : QImage();
    else if (data.startsWith("\x89PNG\r\n\x1a\n"))
        image = decodeWithQt(data, "png", corner);
    else
        image = readPict(data, corner);  // PICT has no signature; its reader refuses whatever is not one of ours
    const QSize kept = image.size().boundedTo(bound.size);
    if (bound.scaled && kept != image.size())
        image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

}  // namespace platform
