#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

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

quint32 le32(const QByteArray& data, int at) {
    const auto* u = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// Qt draws what it can of a cut-off BMP; a picture with rows missing is no picture for us.
bool bmpHoldsItsPixels(const QByteArray& data) {
    if (data.size() < 54)
        return false;
    const quint32 pixelsAt = le32(data, 10);
    const qint64 width = qint32(le32(data, 18));
    const qint64 height = qAbs(qint64(qint32(le32(data, 22))));
    const int bitsPerPixel = quint8(data[28]) | quint8(data[29]) << 8;
    const quint32 compression = le32(data, 30);
    if (pixelsAt >= quint64(data.size()))
        return false;
    if (compression != 0)  // RLE: its length depends on the picture; the decoder checks as it reads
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
    return {};
}

}  // namespace platform
