#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "platform/PictReader.h"

namespace platform {
namespace {

QImage decodeWithQt(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

quint32 le32(const QByteArray& data, int at) { return qFromLittleEndian<quint32>(data.constData() + at); }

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

// Qt draws what it can of a cut-off BMP; a picture with rows missing is no picture for us.
bool bmpHoldsItsPixels(const QByteArray& data) {
    if (data.size() < 54)
        return false;
    const quint32 pixelsAt = le32(data, 10);
    const qint64 width = qint32(le32(data, 18));
    const qint64 height = qAbs(qint64(qint32(le32(data, 22))));
    const int bitsPerPixel = qFromLittleEndian<quint16>(data.constData() + 28);
    const quint32 compression = le32(data, 30);
    if (pixelsAt >= quint64(data.size()))
        return false;
    if (compression == 1 || compression == 2)  // RLE8, RLE4
        return rleReachesItsEnd(data, pixelsAt, height, compression == 2);
    if (compression != 0)
        return true;
    const qint64 rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
    return width > 0 && qint64(pixelsAt) + rowBytes * height <= data.size();
}

}  // namespace

QImage decodePicture(const QByteArray& data) {
    if (data.startsWith("BM"))
        return bmpHoldsItsPixels(data) ? decodeWithQt(data, "bmp") : QImage();
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return decodeWithQt(data, "png");
    return readPict(data);  // PICT has no signature; its reader refuses whatever is not one of ours
}

}  // namespace platform
