// The program's own resource files (card pictures, named pictures, sounds, help texts) and the decoders that
// read them, fed with our files and with malformed ones.

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPageSize>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <functional>

#include "app/App.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/About.h"
#include "help/wHelp.h"
#include "platform/PictReader.h"
#include "platform/PictureDecoder.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "results/EndGame.h"
#include "results/wResults2.h"
#include "round/MainGame.h"
#include "setup/wDrillParam.h"
#include "setup/wPreferences.h"
#include "support/TestSupport.h"

using testing::encoded;
using testing::patterned;
using testing::realResource;

namespace {

// Card 21 is stored as p21.bmp; every test that reads, writes or names a card goes through this so
// the file names stay the same everywhere.
QString cardFile(int card) {
    return QStringLiteral("p%1.bmp").arg(card);
}

// True when some pixel in the rectangle is not white.
bool hasInk(const QImage& image, const QRect& area) {
    // Both bounds are inclusive, because QRect::bottom() and right() are the last row and column:
    // QRect(0, 0, 800, 90) scans y 0 to 89. A pixel counts as ink unless it equals opaque white,
    // so a transparent white pixel also counts. The area must lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    // Reached only when every pixel was white, or when the rectangle is empty and the loops never
    // run.
    return false;
}

// ---- A PICT 2 file written field by field, in the layout our tools produce ------------------------------

struct PictRect {
    // The four edges in the order a PICT file stores them, as 16-bit values; the width is right
    // minus left and the height is bottom minus top.
    qint16 top = 0, left = 0, bottom = 0, right = 0;
};

// Builds a palette (8-bit) or direct-colour (32-bit) PICT 2 picture. Every field is public so that
// a test can change one of them after construction; bytes() writes them all out again on each
// call, and expected() gives the colour the reader should return for each pixel.
class PictBuilder {
public:
    PictBuilder(int width, int height, bool direct) : direct(direct), width(width), height(height) {
        // Frame, pixel-map bounds, source and destination all start out equal, so nothing is
        // scaled or clipped; the refusal tests change one of them to show that the reader wants
        // them to agree.
        frame = bounds = source = destination = PictRect{0, 0, qint16(height), qint16(width)};
        // Four bytes a pixel in direct colour and one with a palette: a width of 20 gives 80
        // direct or 20 palette row bytes.
        rowBytes = direct ? 4 * width : width;
        // Palette pixels cycle through these three colours by (x + y) % 3.
        palette = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 40, 10)};
        // Stored row-major in width × height entries; pixel (1, 2) gets red 37 + 22 = 59, green 5
        // and blue 180.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.append(qRgb((x * 37 + y * 11) & 0xff, (x * 5) & 0xff, (y * 90) & 0xff));
    }

    // The colour of pixel (x, y) as the file stores it.
    QRgb expected(int x, int y) const {
        // In direct colour the stored pixel itself; otherwise the palette entry that pixelMap()
        // indexes: (1, 1) has index 2 and so qRgb(200, 40, 10).
        return direct ? pixels[y * width + x] : palette[(x + y) % palette.size()];
    }

    // Every word is big-endian. Layout: the 512-byte preamble, the picture size word, the frame,
    // the version opcode 0x0011 and its version, the header opcode 0x0C00 with 24 bytes of data,
    // the clip region, the pixel maps, an optional extra opcode and the end opcode.
    QByteArray bytes() const {
        // The 512 zero bytes come first, so the frame's top, left, bottom and right begin at
        // offsets 514, 516, 518 and 520; the malformed-file tests patch bytes at those offsets.
        QByteArray out(512, '\0');
        u16(out, 0);  // picture size, unused
        rect(out, frame);
        u16(out, 0x0011);
        // 0x02FF by default; a test writes 0x1101 here to get a version 1 picture.
        u16(out, version);
        u16(out, 0x0C00);
        // The header version word plus the 22 zero bytes after it make up the header opcode's 24
        // bytes of data.
        u16(out, headerVersion);
        out.append(22, '\0');
        u16(out, 0x0001);  // clip region: a rectangle
        // The region size counts its own word plus the 8-byte rectangle, which gives 10; 4 is too
        // small, and 60000 runs past the end of the file.
        u16(out, clipSize);
        rect(out, frame);
        // Zero or two pixel maps are both refused; one is the only layout written by default.
        for (int i = 0; i < pixelMaps; ++i)
            pixelMap(out);
        // Written after the pixel maps and before the end opcode.
        if (extraOpcode)
            u16(out, *extraOpcode);
        if (withEnd)
            u16(out, 0x00FF);
        return out;
    }

    // Selects the 32-bit direct-colour opcode 0x009A or the 8-bit palette opcode 0x0098, and with
    // it the rest of the pixel-map layout.
    bool direct;
    int width, height;
    PictRect frame, bounds, source, destination;
    quint16 version = 0x02FF;
    // 0xFFFE by default; the refusal tests show that the reader turns away 0xFFFF.
    quint16 headerVersion = 0xFFFE;
    quint16 clipSize = 10;
    // Stored with its high bit set, and it decides the row-count width: above 250, each packed row
    // is preceded by two bytes; otherwise by one.
    int rowBytes;
    quint16 pixelSize = 0;  // 0: 8 or 32 as the kind needs
    // 0 means 3 in direct colour and 1 with a palette; the refusal tests write 4 for alpha.
    quint16 componentCount = 0;
    // 0 is written by default; the refusal test writes 1 to name a transfer mode other than copy.
    quint16 mode = 0;
    // Each entry is written as three 16-bit channels; its size minus one is stored as the entry
    // count.
    QVector<QRgb> palette;
    QVector<QRgb> pixels;
    int paletteEntryValueOffset = 0;
    int indexOffset = 0;       // added to every stored palette index
    int packedCountDelta = 0;  // added to the stored length of the first packed row
    int pixelMaps = 1;
    std::optional<quint16> extraOpcode;
    bool withEnd = true;

private:
    // 0x02FF goes out as 0x02 and then 0xFF.
    static void u16(QByteArray& out, quint16 v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xff));
    }
    // The high half goes first, so 72 << 16 goes out as 00 48 00 00.
    static void u32(QByteArray& out, quint32 v) {
        u16(out, quint16(v >> 16));
        u16(out, quint16(v));
    }
    static void rect(QByteArray& out, const PictRect& r) {
        u16(out, quint16(r.top));
        u16(out, quint16(r.left));
        u16(out, quint16(r.bottom));
        u16(out, quint16(r.right));
    }
    // PackBits with literal runs only: valid, and simple to get right.
    static QByteArray packBits(const QByteArray& row) {
        // Splits the row into literal runs of at most 128 bytes, each headed by its length minus
        // one: a 300-byte row becomes runs of 128, 128 and 44 with headers 127, 127 and 43, which
        // is 303 bytes in all.
        QByteArray packed;
        for (qsizetype at = 0; at < row.size(); at += 128) {
            const qsizetype n = std::min<qsizetype>(128, row.size() - at);
            packed.append(char(n - 1));
            packed.append(row.mid(at, n));
        }
        return packed;
    }

    // Writes one pixel-map opcode and its record, the colour table for palette pictures, the
    // source and destination rectangles, the transfer mode and then each packed row.
    void pixelMap(QByteArray& out) const {
        u16(out, direct ? 0x009A : 0x0098);
        // Direct-colour maps carry this extra 32-bit word before the row bytes; palette maps have
        // none.
        if (direct)
            u32(out, 0xFF);
        // rowBytes 80 is stored as 0x8050.
        u16(out, quint16(rowBytes | 0x8000));
        rect(out, bounds);
        u16(out, 0);               // version
        // 4 in direct colour, where each row holds all its reds, then all its greens, then all its
        // blues, as the loop below writes them.
        u16(out, direct ? 4 : 0);  // pack type
        u32(out, 0);               // packed size
        // 72 in 16.16 fixed point, both horizontally and vertically.
        u32(out, 72 << 16);        // resolutions
        u32(out, 72 << 16);
        u16(out, direct ? 16 : 0);  // pixel type
        // An override such as 16 is written as it stands and is refused by the reader; otherwise 8
        // or 32 bits a pixel.
        u16(out, pixelSize ? pixelSize : (direct ? 32 : 8));
        u16(out, componentCount ? componentCount : (direct ? 3 : 1));
        u16(out, 8);  // component size
        // Three zero words close the pixel-map record.
        u32(out, 0);
        u32(out, 0);
        u32(out, 0);
        // The colour table: seed, flags, entry count minus one, then for each entry its value and
        // three 16-bit channels.
        if (!direct) {
            u32(out, 0);  // seed
            u16(out, 0);  // flags
            // Three colours store 2; after palette.resize(257) this stores 256.
            u16(out, quint16(palette.size() - 1));
            for (int i = 0; i < palette.size(); ++i) {
                // The value equals the entry's position unless paletteEntryValueOffset moves it
                // out of range: with an offset of 3 the values run 3 to 5 in a table of three.
                u16(out, quint16(i + paletteEntryValueOffset));
                // Multiplying by 257 spreads 0..255 over 0..65535: 255 becomes 65535 and 200
                // becomes 51400.
                u16(out, quint16(qRed(palette[i]) * 257));
                u16(out, quint16(qGreen(palette[i]) * 257));
                u16(out, quint16(qBlue(palette[i]) * 257));
            }
        }
        rect(out, source);
        rect(out, destination);
        u16(out, mode);
        // Counts the row-count bytes and the packed bytes, so the data can be padded to an even
        // length at the end.
        qsizetype dataSize = 0;
        for (int y = 0; y < height; ++y) {
            QByteArray row;
            if (direct) {
                // Three planes of width bytes each, so a row unpacks to 60 bytes at a width of 20,
                // while rowBytes says 80.
                for (int shift : {16, 8, 0})  // all reds, then greens, then blues
                    for (int x = 0; x < width; ++x)
                        row.append(char(pixels[y * width + x] >> shift));
            } else {
                // The row is rowBytes long and zero past the width. indexOffset shifts every
                // stored index: with 1, index 2 becomes 3, which lies outside a three-colour
                // palette.
                for (int x = 0; x < rowBytes; ++x)
                    row.append(char(x < width ? (x + y) % palette.size() + indexOffset : 0));
            }
            const QByteArray packed = packBits(row);
            // Only row 0 gets the delta: -1 states fewer bytes than the run data holds, and +1
            // reaches into the next row's count.
            const int count = int(packed.size()) + (y == 0 ? packedCountDelta : 0);
            // Width 300 with a palette (300 row bytes) and width 90 in direct colour (360) use
            // two-byte counts; widths 37 and 20 (37 and 80 row bytes) use one byte.
            if (rowBytes > 250)
                u16(out, quint16(count));
            else
                out.append(char(count));
            out.append(packed);
            dataSize += (rowBytes > 250 ? 2 : 1) + packed.size();
        }
        // Pads an odd data length with one zero byte, so the opcode after the pixel map starts on
        // an even offset.
        if (dataSize % 2)
            out.append('\0');
    }
};

using PictChange = std::function<void(PictBuilder&)>;

// A BMP in one of the uncompressed layouts that Qt reads, with every pixel present: an information header
// of `headerBytes` (12: the old one with 16-bit sizes), plain pixels (compression 0) or colour masks
// (compression 3), a palette below 16 bits a pixel, and rows stored top-down when `height` is negative.
QByteArray uncompressedBmp(int headerBytes, int bitsPerPixel, quint32 compression, int width, int height) {
    // Built in order and patched afterwards: the pixel offset at byte 10 and the file size at byte
    // 2 are known only once the header and palette are written.
    QByteArray out;
    const auto u16 = [&out](quint16 v) { testing::appendLittleEndian(out, v); };
    const auto u32 = [&out](quint32 v) { testing::appendLittleEndian(out, v); };
    out.append("BM");
    u32(0);  // file size, set below
    u32(0);
    u32(0);  // where the pixels start, set below
    // In the 40-byte and larger headers this puts width at offset 18, height at 22, bit count at
    // 28, compression at 30 and colours used at 46; the malformed-file tests patch those offsets.
    u32(quint32(headerBytes));
    // The 12-byte header keeps sizes as 16 bits, so a height of -5 is stored as 0xFFFB.
    if (headerBytes == 12) {
        u16(quint16(width));
        u16(quint16(height));
        u16(1);
        u16(quint16(bitsPerPixel));
    } else {
        u32(quint32(width));
        u32(quint32(height));
        u16(1);
        u16(quint16(bitsPerPixel));
        u32(compression);
        u32(0);
        // 2835 pixels a metre is about 72 a inch.
        u32(2835);
        u32(2835);
        // Colours used and colours important are both 0, which means a full palette of 2^bits
        // entries.
        u32(0);
        u32(0);
        // Headers of 64, 108 and 124 bytes are padded with zeros past the first 40: 84 zero bytes
        // for 124.
        out.append(headerBytes - 40, '\0');
    }
    // The masks are 5-6-5 for 16 bits and 8 bits a channel for 32.
    if (compression == 3) {
        const QList<quint32> masks =
            bitsPerPixel == 16 ? QList<quint32>{0xF800, 0x07E0, 0x001F} : QList<quint32>{0xFF0000, 0xFF00, 0xFF};
        // Inside the header they fill offsets 54, 58 and 62, just past the first 40 header bytes;
        // with a 40 or 64-byte header they are appended after it as 12 more bytes.
        if (headerBytes >= 108) {  // the masks are part of the header
            for (int i = 0; i < 3; ++i)
                qToLittleEndian<quint32>(masks[i], out.data() + 54 + 4 * i);
        } else {
            for (quint32 mask : masks)
                u32(mask);
        }
    }
    // A grey ramp with one entry for each possible value: at 4 bits, 16 entries of 0, 17, 34 …
    // 255. Each entry takes 3 bytes after the 12-byte header and 4 after the others.
    if (bitsPerPixel <= 8) {
        const int colours = 1 << bitsPerPixel;
        for (int i = 0; i < colours; ++i) {
            const char grey = char(i * 255 / (colours - 1));
            out.append(grey).append(grey).append(grey);
            if (headerBytes != 12)
                out.append('\0');
        }
    }
    // The pixels begin right after the header, masks and palette.
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 10);
    // Rows are padded to a multiple of 4 bytes: width 7 gives 4 bytes at 1 bit, 24 bytes at 24
    // bits and 28 at 32.
    const int rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // A negative height means top-down rows but the same count, 5 for -5. Every byte, padding
    // included, is set, and at 8 bits or fewer any byte is a valid index into the full palette.
    for (int y = 0; y < std::abs(height); ++y)
        for (int x = 0; x < rowBytes; ++x)
            out.append(char(x * 29 + y * 71));
    // The file size goes in last, once every row has been appended.
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 2);
    return out;
}

// The same picture: size and every pixel's colour.
bool samePixels(const QImage& a, const QImage& b) {
    // Converting both sides to ARGB32 compares colours rather than storage, so an indexed picture
    // matches an RGB copy that looks the same.
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

using PictureAccessor = const QImage* (*)();

// Declared as metatypes so that these function and pointer types can be data columns in QTest
// rows.
Q_DECLARE_METATYPE(PictChange)
Q_DECLARE_METATYPE(PictureAccessor)

// ---- The 88 card pictures -----------------------------------------------------------------------------

class CardPictureTest : public QObject {
    Q_OBJECT
private slots:
    // One row per card, 1 to 88, each named by its file.
    void everyCardIs800x600WithNothingAboveTheLabelBand_data() {
        QTest::addColumn<int>("card");
        for (int card = 1; card <= 88; ++card)
            QTest::newRow(qPrintable(cardFile(card))) << card;
    }

    // Reads the header fields directly: offset 28 holds bits per pixel and offset 30 holds
    // compression, where 1 is RLE8. Only then does it decode and check the size, the indexed
    // format, the grey palette and where the ink lies.
    void everyCardIs800x600WithNothingAboveTheLabelBand() {
        QFETCH(int, card);
        const QByteArray bytes = realResource(cardFile(card));
        QVERIFY2(bytes.startsWith("BM"), "not a BMP file");
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(8));  // bits per pixel
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(1));  // RLE8
        const QImage image = platform::decodePicture(bytes);
        QCOMPARE(image.size(), QSize(800, 600));
        QCOMPARE(image.format(), QImage::Format_Indexed8);  // a cache of 88 cards stays small
        for (QRgb colour : image.colorTable())
            QVERIFY2(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour), "palette not grey");
        // The correct-answer label covers y 7 to 72 of the card; the notation stays below y = 90.
        QVERIFY2(!hasInk(image, QRect(0, 0, 800, 90)), "ink above y = 90");
        // Rows 90 to 599, the whole card below the band, must hold some ink.
        QVERIFY2(hasInk(image, QRect(0, 90, 800, 510)), "the card is blank");
    }

    // Hashes each card after converting it to RGB32, so two files that differ only in palette
    // order but look the same still produce the same digest. The hash keeps the first card seen
    // for each digest, and the message names that card.
    void noTwoCardsShareTheirPixels() {
        QHash<QByteArray, int> cardOfPixels;
        for (int card = 1; card <= 88; ++card) {
            const QImage image =
                platform::decodePicture(realResource(cardFile(card))).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!image.isNull(), qPrintable(cardFile(card)));
            const QByteArray digest = QCryptographicHash::hash(
                QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha256);
            QVERIFY2(
                !cardOfPixels.contains(digest),
                qPrintable(
                    QStringLiteral("cards %1 and %2 look the same").arg(cardOfPixels[digest]).arg(card)));
            cardOfPixels.insert(digest, card);
        }
    }

    // Adds up raw file sizes, not decoded ones; the test fails if the total is 0 or if it reaches
    // 5,000,000 bytes.
    void allCardsTogetherStayUnderFiveMegabytes() {
        qint64 total = 0;
        for (int card = 1; card <= 88; ++card)
            total += realResource(cardFile(card)).size();
        // The total > 0 check also fails when every file reads back empty.
        QVERIFY2(total > 0 && total < 5'000'000, qPrintable(QString::number(total)));
    }
};

// ---- The named pictures -------------------------------------------------------------------------------

class NamedPictureTest : public QObject {
    Q_OBJECT
private slots:
    // File names are passed as they stand, with or without an extension; each row gives the size
    // the decoded picture must have.
    void decodesAtItsSize_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("pProgramTitle") << "pProgramTitle.bmp" << QSize(480, 62);
        QTest::newRow("ProgramTitleSmall") << "ProgramTitleSmall.pict" << QSize(322, 42);
        QTest::newRow("pTitle_Vertical") << "pTitle_Vertical.bmp" << QSize(95, 170);
        QTest::newRow("MusicNotesBackdrop") << "MusicNotesBackdrop" << QSize(100, 410);
        QTest::newRow("pDrillParamBackdrop") << "pDrillParamBackdrop.bmp" << QSize(571, 227);
        QTest::newRow("pAwardStarOnScreen") << "pAwardStarOnScreen.pict" << QSize(117, 108);
        QTest::newRow("pAwardStarPrint") << "pAwardStarPrint.pict" << QSize(200, 190);
        QTest::newRow("QuivelIcon512x512") << "QuivelIcon512x512.bmp" << QSize(512, 512);
    }

    // Besides the size, at least one non-white pixel, so a decoder that yields an all-white
    // picture of the right size still fails.
    void decodesAtItsSize() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage image = platform::decodePicture(realResource(file));
        QCOMPARE(image.size(), size);
        QVERIFY2(hasInk(image, image.rect()), "the picture is blank");
    }

    // Finds the lowest qGray value over every pixel; one pixel below 180 fails the test, and the
    // message gives that value.
    void theSetUpBackdropIsLightEverywhere() {
        const QImage image =
            platform::decodePicture(realResource(QStringLiteral("pDrillParamBackdrop.bmp")));
        QVERIFY(!image.isNull());
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        // Black captions and check boxes stand on it: keep it far from their darkness.
        QVERIFY2(darkest >= 180, qPrintable(QString::number(darkest)));
    }

    // The windows show only a slice of the strip at their edges: the left 15 to 33 pixels on the right
    // edge and a band between x 25 and 75 on the left edge. Each slice must still show notes all the way
    // down.
    void theBorderStripShowsNotesInEverySlice_data() {
        // Each row gives a slice as its left column and its width in pixels.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("round window, right edge") << 0 << 15;
        QTest::newRow("round window, left edge") << 27 << 23;
        QTest::newRow("results window, right edge") << 0 << 29;
        QTest::newRow("results window, left edge") << 53 << 23;
        QTest::newRow("set-up window, left edge") << 37 << 32;
    }

    void theBorderStripShowsNotesInEverySlice() {
        QFETCH(int, left);
        QFETCH(int, width);
        const QImage strip = platform::decodePicture(realResource(QStringLiteral("MusicNotesBackdrop")));
        QVERIFY(!strip.isNull());
        // Checks 50-row bands from the top; a last band shorter than 50 rows is not checked, so a
        // strip 410 high has bands from y 0 to 350 and rows 400 to 409 go unchecked.
        for (int top = 0; top + 50 <= strip.height(); top += 50)
            QVERIFY2(hasInk(strip, QRect(left, top, width, 50)),
                     qPrintable(QStringLiteral("empty at y %1").arg(top)));
    }
};

// ---- Sounds and help texts ----------------------------------------------------------------------------

class SoundAndTextTest : public QObject {
    Q_OBJECT
private slots:
    // Both bounds are inclusive, in milliseconds.
    void soundIs16BitPcmOfItsLength_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("shortestMs");
        QTest::addColumn<int>("longestMs");
        QTest::newRow("CorrectAnswer") << "CorrectAnswer.wav" << 150 << 499;
        QTest::newRow("WrongAnswer") << "WrongAnswer.wav" << 150 << 499;
        QTest::newRow("ShuffleSound") << "ShuffleSound.wav" << 20 << 79;         // up to 15 in a row
        QTest::newRow("ElectronicBleep") << "ElectronicBleep.wav" << 20 << 119;  // Quit waits for it
        QTest::newRow("chime") << "chime.wav" << 800 << 1300;
    }

    // Checks the WAV header fields directly: the "fmt " chunk at offset 12, format 1 (PCM) at
    // offset 20, and 16 bits a sample at offset 34. More than 44 bytes means at least one byte of
    // data past a canonical header. The duration then comes from the program's own sound decoder.
    void soundIs16BitPcmOfItsLength() {
        QFETCH(QString, file);
        QFETCH(int, shortestMs);
        QFETCH(int, longestMs);
        const QByteArray bytes = realResource(file);
        QVERIFY(bytes.size() > 44);
        QCOMPARE(bytes.mid(12, 4), QByteArray("fmt "));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 20), quint16(1));   // PCM
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));  // bits per sample
        const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(bytes);
        QVERIFY(sound);
        const qint64 duration = sound->durationMs();
        QVERIFY2(duration >= shortestMs && duration <= longestMs, qPrintable(QString::number(duration)));
    }

    // Each row pairs a help file with strings it must contain.
    void helpTextIsUtf8_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("opening") << "ReadMeFirst0.txt" << QStringList{"Drill Parameters Selection", "Begin"};
        QTest::newRow("general") << "ReadMeFirstMac1.txt"
                                 << QStringList{"Key Signature", "Solfege", "Preferences", "Print",
                                                "ScoreCollectorKeyFile"};
        QTest::newRow("requirements") << "ReadMeFirstMac2.txt" << QStringList{"Debian 12", "Qt 6"};
        QTest::newRow("new") << "ReadMeFirstMac3.txt" << QStringList{"5.1.1"};
        QTest::newRow("questions") << "ReadMeFirstMac4.txt" << QStringList{"?"};
        // Uses the Settings constants, so the text and the program's settings must agree.
        QTest::newRow("support") << "ReadMeFirst6.txt"
                                 << QStringList{Settings::kSupportMailAddress, Settings::kProductWebPage};
        QTest::newRow("use") << "ReadMeFirst7.txt" << QStringList{"Tonaric"};
        QTest::newRow("other titles") << "ReadMeFirstMac8.txt" << QStringList{Settings::kProductWebPage};
    }

    // The file must not be blank or only whitespace, must decode as UTF-8 without error, must not
    // start with a byte-order mark (checked on the raw bytes) and must contain every mention.
    void helpTextIsUtf8() {
        QFETCH(QString, file);
        QFETCH(QStringList, mentions);
        const QByteArray bytes = realResource(file);
        QVERIFY(!bytes.trimmed().isEmpty());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        QVERIFY2(!utf8.hasError(), "not UTF-8");
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "a byte-order mark would show as a character");
        for (const QString& mention : mentions)
            QVERIFY2(text.contains(mention), qPrintable(mention));
    }
};

// ---- The PICT reader ----------------------------------------------------------------------------------

class PictReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Palette pictures stay indexed (one byte a pixel); only the shaded print star needs direct colour.
    void ourPictFilesReadInTheirKind_data() {
        // Each row gives a file and the format readPict must return for it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("ProgramTitleSmall") << "ProgramTitleSmall.pict" << QImage::Format_Indexed8;
        QTest::newRow("pAwardStarOnScreen") << "pAwardStarOnScreen.pict" << QImage::Format_Indexed8;
        QTest::newRow("pAwardStarPrint") << "pAwardStarPrint.pict" << QImage::Format_RGB32;
    }

    // Calls the PICT reader directly rather than the general decoder, so the format checked is the
    // one that reader chooses.
    void ourPictFilesReadInTheirKind() {
        QFETCH(QString, file);
        QFETCH(QImage::Format, format);
        const QImage image = platform::readPict(realResource(file));
        QCOMPARE(image.format(), format);
        // White corners around a star or a title: the colours came through, not just the size.
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    }

    // The widths put each kind on both sides of the 250-byte threshold: 37 and 80 row bytes use
    // one-byte counts, 300 and 360 use two.
    void readsEveryPixel_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("width");
        QTest::newRow("palette, 1-byte row counts") << false << 37;
        QTest::newRow("palette, 2-byte row counts") << false << 300;
        QTest::newRow("direct, 1-byte row counts") << true << 20;
        QTest::newRow("direct, 2-byte row counts") << true << 90;
    }

    // Five rows, each pixel compared with what the builder stored.
    void readsEveryPixel() {
        QFETCH(bool, direct);
        QFETCH(int, width);
        const PictBuilder pict(width, 5, direct);
        const QImage image = platform::readPict(pict.bytes());
        QCOMPARE(image.size(), QSize(width, 5));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), pict.expected(x, y));
    }

    // Each row starts from a good picture and changes one field; both() adds the same change for
    // the palette and the direct kind.
    void refusesWhatOurFilesNeverHold_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<PictChange>("change");
        const auto both = [](const char* name, PictChange change) {
            QTest::newRow(qPrintable(QStringLiteral("palette: %1").arg(name))) << false << change;
            QTest::newRow(qPrintable(QStringLiteral("direct: %1").arg(name))) << true << change;
        };
        // Far over the 4096-pixel limit each way.
        both("frame 30000 x 30000", [](PictBuilder& p) { p.frame = {0, 0, 30000, 30000}; });
        both("empty frame", [](PictBuilder& p) { p.frame = {0, 0, 0, 0}; });
        // Top 5 and bottom 0 give a negative height.
        both("frame upside down", [](PictBuilder& p) { p.frame = {5, 0, 0, 10}; });
        both("version 1", [](PictBuilder& p) { p.version = 0x1101; });
        both("plain version 2 header", [](PictBuilder& p) { p.headerVersion = 0xFFFF; });
        both("clip region too small", [](PictBuilder& p) { p.clipSize = 4; });
        both("clip region past the end", [](PictBuilder& p) { p.clipSize = 60000; });
        // The pixel map is one column narrower than the frame.
        both("pixels smaller than the frame", [](PictBuilder& p) { p.bounds.right -= 1; });
        both("scaled onto the frame", [](PictBuilder& p) { p.destination.right += 1; });
        both("another source rectangle", [](PictBuilder& p) { p.source.top += 1; });
        both("transfer mode not copy", [](PictBuilder& p) { p.mode = 1; });
        // -1 states a row as one byte shorter than its runs, and +1 takes in the next row's first
        // byte.
        both("row longer than its count", [](PictBuilder& p) { p.packedCountDelta = -1; });
        both("row count reaching into the next row", [](PictBuilder& p) { p.packedCountDelta = 1; });
        both("two pixel maps", [](PictBuilder& p) { p.pixelMaps = 2; });
        both("no pixel map", [](PictBuilder& p) { p.pixelMaps = 0; });
        both("an opcode we never write", [](PictBuilder& p) { p.extraOpcode = 0x00A1; });
        both("no end opcode", [](PictBuilder& p) { p.withEnd = false; });
        // Only 4 row bytes; for the 12-pixel-wide picture used below, that is also less than the
        // width.
        both("row bytes under 8", [](PictBuilder& p) { p.rowBytes = 4; });
        QTest::newRow("palette: 16-bit pixels")
            << false << PictChange([](PictBuilder& p) { p.pixelSize = 16; });
        QTest::newRow("palette: index outside the palette")
            << false << PictChange([](PictBuilder& p) { p.indexOffset = 1; });
        QTest::newRow("palette: entry value outside the palette")
            << false << PictChange([](PictBuilder& p) { p.paletteEntryValueOffset = 3; });
        // The added entries are black, and the stored count becomes 256.
        QTest::newRow("palette: 257 colours")
            << false << PictChange([](PictBuilder& p) { p.palette.resize(257); });
        // 11 row bytes for 12 pixels.
        QTest::newRow("palette: row bytes under the width")
            << false << PictChange([](PictBuilder& p) { p.rowBytes = p.width - 1; });
        QTest::newRow("direct: 16-bit pixels")
            << true << PictChange([](PictBuilder& p) { p.pixelSize = 16; });
        QTest::newRow("direct: with alpha")
            << true << PictChange([](PictBuilder& p) { p.componentCount = 4; });
        // 52 row bytes for 12 pixels, where 48 would be four a pixel.
        QTest::newRow("direct: row bytes not four a pixel")
            << true << PictChange([](PictBuilder& p) { p.rowBytes += 4; });
    }

    // A non-const builder, 12 × 4: the unchanged file must read first, so each refusal comes from
    // the change alone; bytes() then writes the changed fields.
    void refusesWhatOurFilesNeverHold() {
        QFETCH(bool, direct);
        QFETCH(PictChange, change);
        PictBuilder pict(12, 4, direct);
        QVERIFY(!platform::readPict(pict.bytes()).isNull());  // the file before the change is good
        change(pict);
        QVERIFY(platform::readPict(pict.bytes()).isNull());
    }

    // The size limit is checked before the picture is allocated, whatever the pixel data says.
    void refusesPicturesOverTheSizeLimit_data() {
        // Palette pictures with full pixel data, so only the width or height decides the outcome;
        // 4096 is the largest each way that reads.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("read");
        QTest::newRow("4096 wide") << 4096 << 1 << true;
        QTest::newRow("4097 wide") << 4097 << 1 << false;
        QTest::newRow("4096 high") << 8 << 4096 << true;
        QTest::newRow("4097 high") << 8 << 4097 << false;
    }

    // Nothing is truncated; only the dimensions differ between the rows.
    void refusesPicturesOverTheSizeLimit() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, read);
        QCOMPARE(!platform::readPict(PictBuilder(width, height, false).bytes()).isNull(), read);
    }

    void refusesEveryCutOffCopy_data() {
        QTest::addColumn<bool>("direct");
        QTest::newRow("palette") << false;
        QTest::newRow("direct") << true;
    }

    // Also when only a corner is kept: the rows past it are still read and checked.
    void refusesEveryCutOffCopy() {
        // Tries every prefix from 0 bytes to one byte short of the whole file, both full-size and
        // with a 2 × 1 corner.
        QFETCH(bool, direct);
        const QByteArray bytes = PictBuilder(9, 3, direct).bytes();
        for (qsizetype size = 0; size < bytes.size(); ++size) {
            QVERIFY2(platform::readPict(bytes.left(size)).isNull(), qPrintable(QString::number(size)));
            QVERIFY2(platform::readPict(bytes.left(size), QSize(2, 1)).isNull(), qPrintable(QString::number(size)));
        }
    }

    // A 30 × 20 picture; each corner is cut down to the picture: 5 × 100 keeps 5 × 20 and 100 × 3
    // keeps 30 × 3.
    void keepsOnlyTheCorner_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QSize>("corner");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("palette, smaller both ways") << false << QSize(12, 7) << QSize(12, 7);
        QTest::newRow("direct, smaller both ways") << true << QSize(12, 7) << QSize(12, 7);
        QTest::newRow("palette, narrower only") << false << QSize(5, 100) << QSize(5, 20);
        QTest::newRow("direct, lower only") << true << QSize(100, 3) << QSize(30, 3);
        QTest::newRow("larger than the picture") << false << QSize(100, 100) << QSize(30, 20);
    }

    // The kept part keeps the kind's format and matches the builder's pixels from the top-left.
    void keepsOnlyTheCorner() {
        QFETCH(bool, direct);
        QFETCH(QSize, corner);
        QFETCH(QSize, kept);
        const PictBuilder pict(30, 20, direct);
        const QImage image = platform::readPict(pict.bytes(), corner);
        QCOMPARE(image.size(), kept);
        QCOMPARE(image.format(), direct ? QImage::Format_RGB32 : QImage::Format_Indexed8);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), pict.expected(x, y));
    }
};

// ---- Malformed copies of our own files through the program's decoders ---------------------------------

class MalformedFileTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is a copy of a real file, damaged one way, or crafted bytes; decodePicture must
    // give a null image for all of them.
    void givesNoPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray card = realResource(QStringLiteral("p21.bmp"));
        const QByteArray strip = realResource(QStringLiteral("MusicNotesBackdrop"));
        const QByteArray screenStar = realResource(QStringLiteral("pAwardStarOnScreen.pict"));
        const QByteArray printStar = realResource(QStringLiteral("pAwardStarPrint.pict"));
        QTest::newRow("zero-length file") << QByteArray();
        // 14 bytes of file header and 40 of information header, then 64 more bytes, which stops
        // before the pixels.
        QTest::newRow("card: headers only") << card.left(54 + 64);
        QTest::newRow("card: half of its runs") << card.left(card.size() / 2);
        QByteArray wide = card;
        // Offset 18 is the width, 22 the height and 10 the start of the pixels.
        qToLittleEndian<quint32>(100000, wide.data() + 18);
        QTest::newRow("card: 100000 pixels wide") << wide;
        QByteArray tall = card;
        qToLittleEndian<quint32>(0x7fffffff, tall.data() + 22);
        QTest::newRow("card: 2^31 rows") << tall;
        QByteArray pixelsAfterEnd = card;
        qToLittleEndian<quint32>(quint32(card.size() + 10), pixelsAfterEnd.data() + 10);
        QTest::newRow("card: pixels said to start after the end") << pixelsAfterEnd;
        QTest::newRow("border strip: cut in the middle") << strip.left(strip.size() / 2);
        // The 512-byte preamble, the picture size word and the frame.
        QTest::newRow("screen star: header only") << screenStar.left(512 + 10);
        QTest::newRow("screen star: cut in the pixels") << screenStar.left(screenStar.size() / 2);
        // Drops the last two bytes, one opcode word.
        QTest::newRow("screen star: end opcode missing") << screenStar.chopped(2);
        QTest::newRow("print star: cut in the pixels") << printStar.left(printStar.size() * 3 / 4);
        QByteArray hugeStar = printStar;
        // Bytes 518 and 520 are the high bytes of the frame's bottom and right, so each becomes at
        // least 0x7F00, which is 32512.
        hugeStar[512 + 6] = '\x7f';  // high byte of the frame's bottom
        hugeStar[512 + 8] = '\x7f';  // high byte of the frame's right
        QTest::newRow("print star: 32000 x 32000 frame") << hugeStar;
        // The preamble alone, with no picture data after it.
        QTest::newRow("PICT header alone") << QByteArray(512, '\0');

        // Crafted BMP headers: sizes that would overflow if multiplied unchecked, and layouts Qt does not read.
        const QByteArray plain = uncompressedBmp(40, 32, 0, 7, 5);
        QByteArray hugeBoth = plain;
        // (2^31 - 1)^2 pixels at 4 bytes each is just under 2^64 bytes, beyond the range of a
        // signed 64-bit size.
        qToLittleEndian<quint32>(0x7fffffff, hugeBoth.data() + 18);
        qToLittleEndian<quint32>(0x7fffffff, hugeBoth.data() + 22);
        QTest::newRow("BMP: 2^31 - 1 square at 32 bits") << hugeBoth;
        QByteArray lowest = plain;
        // As a signed height this is -2^31, whose magnitude does not fit in a signed 32-bit int.
        qToLittleEndian<quint32>(0x80000000, lowest.data() + 22);
        QTest::newRow("BMP: -2^31 rows, top-down") << lowest;
        QByteArray negativeWidth = plain;
        // Stored as 0xFFFFFFF9.
        qToLittleEndian<quint32>(quint32(-7), negativeWidth.data() + 18);
        QTest::newRow("BMP: negative width") << negativeWidth;
        QByteArray manyColours = uncompressedBmp(40, 8, 0, 7, 5);
        qToLittleEndian<quint32>(0xffffffff, manyColours.data() + 46);
        QTest::newRow("BMP: 2^32 - 1 palette colours") << manyColours;
        QByteArray jpeg = plain;
        // Compression 4 is the JPEG kind in BMP.
        qToLittleEndian<quint32>(4, jpeg.data() + 30);
        QTest::newRow("BMP: JPEG inside") << jpeg;
        QByteArray unknownHeader = plain;
        qToLittleEndian<quint32>(52, unknownHeader.data() + 14);
        QTest::newRow("BMP: 52-byte information header") << unknownHeader;
        // 30 bytes keeps the bit count at offsets 28 and 29 but stops before the compression
        // field.
        QTest::newRow("BMP: header cut in the middle") << plain.left(30);
        const QByteArray masks = uncompressedBmp(40, 32, 3, 7, 5);
        // 28 bytes is one stored row of 7 pixels at 4 bytes each; rows are bottom-up here, so the
        // top row is the one missing.
        QTest::newRow("BMP: colour masks, last row missing") << masks.chopped(7 * 4);
        QTest::newRow("BMP: colour masks, one byte missing") << masks.chopped(1);
        QTest::newRow("BMP: top-down, one byte missing") << uncompressedBmp(40, 24, 0, 7, -5).chopped(1);
        // Decoded whole it would take 64 MiB and more: 16 bits a colour channel, 2900 x 2900.
        QImage deep(2900, 2900, QImage::Format_RGBA64);
        // A single colour, so the encoded file stays small while its decoded size does not.
        deep.fill(Qt::darkCyan);
        QTest::newRow("PNG: 16-bit channels, over the decoding limit") << encoded(deep, "png");
    }

    // Every row must give a null image.
    void givesNoPicture() {
        QFETCH(QByteArray, bytes);
        QVERIFY(platform::decodePicture(bytes).isNull());
    }

    // Every uncompressed layout, at every depth, bottom-up and top-down: whole, it is a picture; one byte
    // short, it is none.
    void everyUncompressedLayoutMustBeWhole_data() {
        // 5 headers × 6 depths × 2 directions gives 60 plain rows; with masks, 4 headers × 2
        // depths × 2 directions gives 16 more, 76 in all.
        QTest::addColumn<QByteArray>("bytes");
        for (int header : {12, 40, 64, 108, 124})
            for (quint32 compression : {0u, 3u})
                for (int bits : {1, 4, 8, 16, 24, 32})
                    for (int height : {5, -5}) {
                        if (compression == 3 && (header == 12 || (bits != 16 && bits != 32)))
                            continue;  // colour masks go with 16 and 32 bits, in the newer headers
                        QTest::newRow(qPrintable(QStringLiteral("header %1, %2 bits%3%4")
                                                     .arg(header)
                                                     .arg(bits)
                                                     .arg(compression ? QStringLiteral(", masks") : QString())
                                                     .arg(height < 0 ? QStringLiteral(", top-down") : QString())))
                            << uncompressedBmp(header, bits, compression, 7, height);
                    }
    }

    // Whole, the picture decodes to 7 × 5; one byte short of the last row, it must not decode at
    // all.
    void everyUncompressedLayoutMustBeWhole() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(platform::decodePicture(bytes).size(), QSize(7, 5));
        QVERIFY(platform::decodePicture(bytes.chopped(1)).isNull());
    }
};

// ---- What the catalogue keeps of a picture: no more than its controls show ------------------------------

class KeptPictureTest : public QObject {
    Q_OBJECT
private slots:
    // What the program can show of each picture, taken from the real windows opened on our own resources:
    // for each picture, the largest width and the largest height among the canvases and window backdrops
    // that show it, the card canvas among them once a card is on it. Pictures that are printed also reach
    // the printed page, drawn at one pixel a point, on sheets up to A3 either way up.
    void initTestCase() {
        // Opens each window on a folder holding every real resource and records, for each backdrop
        // image, the largest canvas that shows it. The folder exists only for this function, and
        // the state is reset at the end so that no test starts from it.
        testing::resetProgramState();
        testing::ProgramFolder folder;
        folder.copyAllRealResources();
        App::_NewAppInstance();
        App::instance()->SetVariables();  // the start-up settings, with every card set chosen
        // Sound is switched off and a fixed font and size are set before any window opens.
        mGlobals::bSoundOn = false;
        mGlobals::sTheFont = QStringLiteral("Arial");
        mGlobals::iTheFontSize = 12;
        // Keyed by image pointer. expandedTo takes the larger value on each axis, so 100 × 410 and
        // 120 × 300 give 120 × 410; value() returns an invalid size for a new key, and expanding
        // that leaves the canvas size.
        QHash<const QImage*, QSize> shown;
        // Looks at every Canvas child with a backdrop, then closes the window before the next one
        // opens.
        const auto look = [&shown](platform::Window* window) {
            for (const platform::Canvas* canvas : window->findChildren<platform::Canvas*>())
                if (canvas->backdrop())
                    shown[canvas->backdrop()] = shown.value(canvas->backdrop()).expandedTo(canvas->size());
            window->closeWindow();
        };
        look(wDrillParam::instance());
        MainGame* round = MainGame::instance();
        // Stops Timer2 and calls its action at once, so the first card is dealt without waiting
        // for the timer.
        round->Timer2()->stop();
        round->Timer2_Action();  // the first deal, at once: a card on the card view
        look(round);
        look(EndGame::instance());
        look(wResults2::instance());
        look(About::instance());
        look(wHelp::instance());
        look(wPreferences::instance());
        // If no canvas recorded a size under mGlobals::p, value() gives an invalid size and the
        // check below fails.
        cardView_ = shown.value(mGlobals::p);  // the card dealt last
        QVERIFY(cardView_.isValid());
        // Each named picture must load from the real resources; its recorded size is stored by
        // file name, and is invalid when no window showed it, which the test later reports.
        for (const auto& [file, accessor] : kNamedPictures) {
            QVERIFY2(accessor(), file);
            shownOf_[QString::fromLatin1(file)] = shown.value(accessor());
        }
        // A3 is 842 × 1191 points; a square of its long side, 1191 × 1191, covers the sheet either
        // way up.
        const QSize a3 = QPageSize(QPageSize::A3).sizePoints();
        printedPage_ = QSize(std::max(a3.width(), a3.height()), std::max(a3.width(), a3.height()));
        testing::resetProgramState();
    }

    // Resets before each test, so the pictures the catalogue holds come from that test's folder.
    void init() { testing::resetProgramState(); }

    // The card canvas shows the card's top-left corner, unscaled.
    void cardKeepsWhatTheCardViewShows_data() {
        // Each row gives a card file and the format in which the catalogue must keep it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("our card") << realResource(cardFile(21)) << QImage::Format_Indexed8;
        QTest::newRow("8-bit BMP, larger both ways")
            << encoded(patterned(1000, 700, QImage::Format_Indexed8), "bmp") << QImage::Format_Indexed8;
        QTest::newRow("24-bit BMP, larger both ways")
            << encoded(patterned(900, 650, QImage::Format_RGB32), "bmp") << QImage::Format_RGB32;
        QTest::newRow("8-bit BMP, wider only")
            << encoded(patterned(1200, 500, QImage::Format_Indexed8), "bmp") << QImage::Format_Indexed8;
        QTest::newRow("8-bit BMP, smaller")
            << encoded(patterned(400, 300, QImage::Format_Indexed8), "bmp") << QImage::Format_Indexed8;
        QTest::newRow("PNG with alpha")
            << encoded(patterned(1000, 700, QImage::Format_ARGB32), "png") << QImage::Format_ARGB32;
        // 16 bits a channel is expected back as ARGB32.
        QTest::newRow("PNG, 16 bits a channel")
            << encoded(patterned(1000, 700, QImage::Format_RGBA64), "png") << QImage::Format_ARGB32;
        QTest::newRow("PICT with a palette")
            << PictBuilder(900, 650, false).bytes() << QImage::Format_Indexed8;
        QTest::newRow("PICT in direct colour") << PictBuilder(900, 650, true).bytes() << QImage::Format_RGB32;
    }

    // Writes the bytes as card 5 in a fresh folder. The catalogue must keep the top-left part,
    // bounded by the largest card view: if the view were 800 × 600, a 1200 × 500 card would keep
    // 800 × 500.
    void cardKeepsWhatTheCardViewShows() {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage::Format, format);
        testing::ProgramFolder folder;
        folder.writeResource(cardFile(5), bytes);
        const QImage* card = ResourceCatalogue::cardPicture(5);
        QVERIFY(card);
        const QImage whole = platform::decodePicture(bytes);
        const QSize kept = whole.size().boundedTo(cardView_);
        QCOMPARE(card->size(), kept);
        QCOMPARE(card->format(), format);
        // Compared with a crop of the fully decoded picture, so the pixels kept are the same ones,
        // not merely the same size.
        QVERIFY(samePixels(*card, whole.copy(QRect(QPoint(0, 0), kept))));
    }

    // Each named picture, as large as the decoder takes it or as we ship it, keeps what its controls and,
    // when it is printed, the printed page show. The icon is drawn scaled into its canvases: it is kept
    // whole, scaled down to the size we ship it at.
    void namedPicturesKeepWhatTheirControlsShow_data() {
        // Two rows per named picture: a 1500 × 1500 indexed BMP in its place, and the file as
        // shipped.
        QTest::addColumn<QString>("file");
        QTest::addColumn<PictureAccessor>("accessor");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<bool>("printed");
        for (const auto& [file, accessor] : kNamedPictures) {
            // Only the program title and the print star reach the printed page.
            const bool printed = accessor == pProgramTitle || accessor == pAwardStarPrint;
            QTest::addRow("%s, 1500 x 1500", file)
                << QString::fromLatin1(file) << accessor << false << printed;
            QTest::addRow("%s, ours", file) << QString::fromLatin1(file) << accessor << true << printed;
        }
    }

    // Bound: for the icon, its decoded shipped size; for the others, the size recorded in
    // initTestCase, grown to the page square when the picture is printed. The icon is scaled down
    // to that bound and the others cropped; for the shipped icon the bound is its own size, so
    // nothing changes.
    void namedPicturesKeepWhatTheirControlsShow() {
        QFETCH(QString, file);
        QFETCH(PictureAccessor, accessor);
        QFETCH(bool, ours);
        QFETCH(bool, printed);
        const bool icon = accessor == QuivelIcon512x512;
        QSize bound = icon ? platform::decodePicture(realResource(file)).size() : shownOf_.value(file);
        if (printed) bound = bound.expandedTo(printedPage_);
        QVERIFY2(bound.isValid(), "no window shows it");
        const QByteArray bytes =
            ours ? realResource(file) : encoded(patterned(1500, 1500, QImage::Format_Indexed8), "bmp");
        testing::ProgramFolder folder;
        folder.writeResource(file, bytes);
        const QImage* picture = accessor();
        QVERIFY(picture);
        const QImage whole = platform::decodePicture(bytes);
        const QSize kept = whole.size().boundedTo(bound);
        QCOMPARE(picture->size(), kept);
        if (icon)
            QVERIFY(samePixels(*picture, whole.scaled(kept, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        else
            QVERIFY(samePixels(*picture, whole.copy(QRect(QPoint(0, 0), kept))));
        // The catalogue keeps the decoded format, so an indexed picture is not widened to 32 bits.
        QCOMPARE(picture->format(), whole.format());  // indexed pictures stay indexed
    }

private:
    // Pairs each named picture's file with its accessor; both initTestCase and the data rows walk
    // all eight.
    static constexpr std::pair<const char*, PictureAccessor> kNamedPictures[] = {
        {"pProgramTitle.bmp", pProgramTitle},
        {"MusicNotesBackdrop", MusicNotesBackdrop},
        {"ProgramTitleSmall.pict", ProgramTitleSmall},
        {"pAwardStarPrint.pict", pAwardStarPrint},
        {"pAwardStarOnScreen.pict", pAwardStarOnScreen},
        {"pTitle_Vertical.bmp", pTitle_Vertical},
        {"pDrillParamBackdrop.bmp", pDrillParamBackdrop},
        {"QuivelIcon512x512.bmp", QuivelIcon512x512},
    };
    // Largest canvas showing the card dealt in initTestCase.
    QSize cardView_;
    QHash<QString, QSize> shownOf_;  // by file name
    // Square of the A3 long side in points, set in initTestCase.
    QSize printedPage_;
};

// Runs all six test classes in this one executable.
int main(int argc, char* argv[]) {
    return runTests<CardPictureTest, NamedPictureTest, SoundAndTextTest, PictReaderTest, MalformedFileTest,
                    KeptPictureTest>(argc, argv);
}

#include "tst_resources.moc"
