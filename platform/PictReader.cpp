#include "platform/PictReader.h"

#include <QVector>
#include <cstring>

namespace platform {
namespace {

constexpr qsizetype kFileHeaderSize = 512;

enum Opcode : quint16 {
    kClipRegion = 0x0001,
    kVersion = 0x0011,
    kPackBitsRect = 0x0098,
    kDirectBitsRect = 0x009A,
    kEndOfPicture = 0x00FF,
    kHeader = 0x0C00,
};
constexpr quint16 kVersion2 = 0x02FF;
constexpr quint16 kExtendedHeaderVersion = 0xFFFE;
constexpr quint16 kPixMapFlag = 0x8000;
constexpr quint16 kSrcCopy = 0;
constexpr quint16 kDitherCopy = 64;  // a copy too: the picture is not scaled and has the depth it shows
constexpr quint16 kRgbDirect = 16;
constexpr quint16 kPackedByComponent = 4;

// Big-endian reads that never pass the end of the data: a read past it marks the reader as failed and
// returns zeros, so callers check ok() once after a group of reads.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    bool ok() const { return ok_; }

    const uchar* take(qsizetype n) {
        if (!ok_ || n < 0 || n > data_.size() - pos_) {
            ok_ = false;
            return nullptr;
        }
        const auto* p = reinterpret_cast<const uchar*>(data_.constData()) + pos_;
        pos_ += n;
        return p;
    }
    void skip(qsizetype n) { take(n); }
    quint8 u8() {
        const uchar* p = take(1);
        return p ? p[0] : 0;
    }
    quint16 u16() {
        const uchar* p = take(2);
        return p ? quint16(p[0] << 8 | p[1]) : 0;
    }
    quint32 u32() {
        const quint32 high = u16();
        return high << 16 | u16();
    }
    // Opcodes of version 2 pictures start on even offsets.
    void alignToWord() {
        if (pos_ % 2)
            skip(1);
    }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

struct Rect {
    qint16 top = 0, left = 0, bottom = 0, right = 0;
    int width() const { return int(right) - int(left); }
    int height() const { return int(bottom) - int(top); }
    bool operator==(const Rect&) const = default;
};

Rect readRect(Reader& in) {
    Rect r;
    r.top = qint16(in.u16());
    r.left = qint16(in.u16());
    r.bottom = qint16(in.u16());
    r.right = qint16(in.u16());
    return r;
}

// Expands one PackBits-compressed row; the row must fill `out` exactly.
bool unpackBits(const uchar* in, qsizetype inSize, uchar* out, qsizetype outSize) {
    qsizetype i = 0;
    qsizetype o = 0;
    while (i < inSize) {
        const int flag = qint8(in[i++]);
        if (flag >= 0) {
            const qsizetype n = flag + 1;
            if (n > inSize - i || n > outSize - o)
                return false;
            std::memcpy(out + o, in + i, size_t(n));
            i += n;
            o += n;
        } else if (flag != -128) {  // -128 is a no-op
            const qsizetype n = 1 - flag;
            if (i >= inSize || n > outSize - o)
                return false;
            std::memset(out + o, in[i++], size_t(n));
            o += n;
        }
    }
    return o == outSize;
}

// The pixel data of a PackBitsRect or DirectBitsRect, after its opcode. The picture must cover the frame
// one to one, as our files do.
QImage readPixMap(Reader& in, bool direct, const Rect& frame, QSize corner) {
    if (direct)
        in.skip(4);  // base address, meaningless in a file
    const quint16 rowBytesField = in.u16();
    const Rect bounds = readRect(in);
    in.skip(2);  // pixmap version
    const quint16 packType = in.u16();
    in.skip(4 + 4 + 4);  // packed size, horizontal and vertical resolution
    const quint16 pixelType = in.u16();
    const quint16 pixelSize = in.u16();
    const quint16 componentCount = in.u16();
    const quint16 componentSize = in.u16();
    in.skip(4 + 4 + 4);  // plane bytes, colour table handle, reserved
    if (!in.ok() || !(rowBytesField & kPixMapFlag))
        return {};
    const int rowBytes = rowBytesField & 0x3FFF;
    const int width = frame.width();
    const int height = frame.height();
    if (bounds.width() != width || bounds.height() != height || rowBytes < 8)
        return {};

    QVector<QRgb> colours;
    if (direct) {
        if (pixelType != kRgbDirect || pixelSize != 32 || componentCount != 3 || componentSize != 8 ||
            packType != kPackedByComponent || rowBytes != 4 * width)
            return {};
    } else {
        if (pixelSize != 8 || componentCount != 1 || componentSize != 8 || packType != 0 || rowBytes < width)
            return {};
        in.skip(4 + 2);  // colour table seed and flags
        const int count = in.u16() + 1;
        if (!in.ok() || count > 256)
            return {};
        colours.fill(qRgb(0, 0, 0), count);
        for (int i = 0; i < count; ++i) {
            const quint16 value = in.u16();
            const int red = in.u16() >> 8;
            const int green = in.u16() >> 8;
            const int blue = in.u16() >> 8;
            if (value >= count)
                return {};
            colours[value] = qRgb(red, green, blue);
        }
    }
    const Rect source = readRect(in);
    const Rect destination = readRect(in);
    const quint16 mode = in.u16();
    if (!in.ok() || !(source == bounds) || !(destination == frame) ||
        (mode != kSrcCopy && mode != kDitherCopy))
        return {};

    const QSize kept = QSize(width, height).boundedTo(corner);
    QImage image(kept, direct ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    if (!direct)
        image.setColorTable(colours);
    // Direct rows hold all reds, then all greens, then all blues.
    QByteArray row(direct ? 3 * width : rowBytes, Qt::Uninitialized);
    auto* unpacked = reinterpret_cast<uchar*>(row.data());
    for (int y = 0; y < height; ++y) {
        const int packedSize = rowBytes > 250 ? in.u16() : in.u8();
        const uchar* packed = in.take(packedSize);
        if (!packed || !unpackBits(packed, packedSize, unpacked, row.size()))
            return {};
        if (!direct) {
            for (int x = 0; x < width; ++x) {
                if (unpacked[x] >= colours.size())
                    return {};
            }
        }
        if (y >= kept.height())
            continue;  // read and checked, not kept
        if (direct) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kept.width(); ++x)
                line[x] = qRgb(unpacked[x], unpacked[width + x], unpacked[2 * width + x]);
        } else {
            std::memcpy(image.scanLine(y), unpacked, size_t(kept.width()));
        }
    }
    in.alignToWord();
    return image;
}

}  // namespace

QImage readPict(const QByteArray& data, QSize corner) {
    Reader in(data);
    in.skip(kFileHeaderSize);
    in.skip(2);  // the old 16-bit picture size, meaningless for large pictures
    const Rect frame = readRect(in);
    if (!in.ok() || frame.width() <= 0 || frame.height() <= 0 || frame.width() > kMaxPictureSide ||
        frame.height() > kMaxPictureSide)
        return {};
    if (in.u16() != kVersion || in.u16() != kVersion2 || in.u16() != kHeader ||
        in.u16() != kExtendedHeaderVersion)
        return {};
    in.skip(22);  // rest of the header: resolution, source rectangle, reserved

    QImage image;
    while (in.ok()) {
        const quint16 opcode = in.u16();
        switch (opcode) {
            case kClipRegion: {
                const quint16 regionSize = in.u16();
                if (regionSize < 10)
                    return {};
                in.skip(regionSize - 2);
                break;
            }
            case kPackBitsRect:
            case kDirectBitsRect: {
                if (!image.isNull())
                    return {};  // our pictures hold one pixel map
                image = readPixMap(in, opcode == kDirectBitsRect, frame, corner);
                if (image.isNull())
                    return {};
                break;
            }
            case kEndOfPicture:
                return in.ok() ? image : QImage();
            default:
                return {};
        }
    }
    return {};
}

}  // namespace platform
