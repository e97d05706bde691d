/*
 * Test helpers that stand in for the program's platform pieces and build input files for it. The
 * message box, sound output and program folder install themselves when constructed and uninstall
 * when destroyed, so a test's scope bounds what they record or redirect. resetProgramState brings
 * the process back to a known start between tests. WavBuilder assembles a RIFF WAVE file from
 * fields that a test may set to malformed values, and the image helpers give encoded picture
 * bytes.
 */
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Window.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own heap: g++ ships no header for its allocator statistics.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testing {

RecordingMessageBox::RecordingMessageBox() { platform::installMessageBox(this); }
RecordingMessageBox::~RecordingMessageBox() { platform::installMessageBox(nullptr); }

CountingSoundOutput::CountingSoundOutput() { platform::installSoundOutput(this); }
CountingSoundOutput::~CountingSoundOutput() { platform::installSoundOutput(nullptr); }

void CountingSoundOutput::play(platform::Sound& sound) {
    const QString name = ResourceCatalogue::soundFileNameForTesting(sound);
    // QMap's operator[] inserts zero for a new name, so a first play counts 1; order keeps repeats
    // as well.
    ++plays_[name];
    order.append(name);
}

// Sums sound plays only; beeps are counted apart.
int CountingSoundOutput::totalPlays() const {
    int total = 0;
    for (int count : plays_)
        total += count;
    return total;
}

ProgramFolder::ProgramFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("bin"));
    QDir(dir_.path()).mkpath(QStringLiteral("Resources"));
    // Both folders exist before the program is pointed at bin. The destructor clears this before
    // dir_ is destroyed, so the program stops looking there before the temporary directory goes
    // away.
    platform::setExecutableFolderForTesting(binFolder());
}

ProgramFolder::~ProgramFolder() { platform::setExecutableFolderForTesting({}); }

QString ProgramFolder::binFolder() const { return dir_.filePath(QStringLiteral("bin")); }

QString ProgramFolder::resourcesFolder() const { return dir_.filePath(QStringLiteral("Resources")); }

void ProgramFolder::writeResource(const QString& fileName, const QByteArray& bytes) const {
    QFile file(QDir(resourcesFolder()).filePath(fileName));
    // A failed open writes nothing and reports nothing.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ProgramFolder::removeResource(const QString& fileName) const {
    QFile::remove(QDir(resourcesFolder()).filePath(fileName));
}

void ProgramFolder::copyRealResource(const QString& fileName) const {
    const QString target = QDir(resourcesFolder()).filePath(fileName);
    // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    QFile::copy(QDir(QStringLiteral(TONARIC_SOURCE_RESOURCES)).filePath(fileName), target);
}

QByteArray realResource(const QString& fileName) {
    QFile file(QDir(QStringLiteral(TONARIC_SOURCE_RESOURCES)).filePath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::copyAllRealResources() const {
    const QDir source(QStringLiteral(TONARIC_SOURCE_RESOURCES));
    // Only plain files are listed; subfolders of the source resources are not copied.
    for (const QString& name : source.entryList(QDir::Files))
        copyRealResource(name);
}

void ProgramFolder::writeKeyFile(const QByteArray& bytes) const {
    // The key file goes beside the executable in bin, not among the resources.
    QFile file(QDir(binFolder()).filePath(QStringLiteral("ScoreCollectorKeyFile")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void resetProgramState() {
    for (platform::Window* window : platform::Window::openWindows())
        window->closeWindow();
    // Runs the deletions queued with deleteLater now, before the resets below, rather than leaving
    // them for an event loop that may not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mGlobals::resetForTesting();
    ResourceCatalogue::resetForTesting();
    // A fixed seed makes every step that draws random numbers repeat from run to run.
    platform::seedRandom(20261214);
}

qint64 heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer, allocations go through its allocator, so its own count is read
    // instead of malloc's.
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);  // in use from the arenas, and in chunks of their own
#endif
}

WavBuilder WavBuilder::ofLength(int milliseconds, quint32 sampleRate, quint16 channels, quint16 bits) {
    WavBuilder wav;
    wav.sampleRate = sampleRate;
    wav.channels = channels;
    wav.bits = bits;
    // Widened before multiplying so a high rate times a long length does not overflow int. 100 ms
    // at 8000 Hz gives 800 frames; mono 16-bit makes 1600 bytes, starting 11, 48, 85.
    const qsizetype frames = qsizetype(sampleRate) * milliseconds / 1000;
    for (qsizetype i = 0; i < frames * channels * (bits / 8); ++i)
        wav.samples.append(char((i * 37 + 11) & 0xff));
    return wav;
}

void WavBuilder::makeExtensible() {
    tag = 0xFFFE;
    extensionSize = 22;
    // Any count other than two gets the centre mask.
    channelMask = channels == 2 ? 0x3 : 0x4;  // front left and right; front centre
    subFormat = kPcmSubFormat;
    formatSize = 40;
}

QByteArray WavBuilder::chunk(const char* id, const QByteArray& body) {
    QByteArray out(id, 4);
    appendLittleEndian<quint32>(out, quint32(body.size()));
    out.append(body);
    // The pad byte is not counted in the size field: a 3-byte body gives size 3 and 12 bytes in
    // all.
    if (body.size() % 2) out.append('\0');
    return out;
}

QByteArray WavBuilder::formatChunk() const {
    QByteArray fields;
    // Defaults for 8000 Hz mono 16-bit: align 2, byte rate 16000.
    const quint16 align = blockAlign.value_or(quint16(channels * (bits / 8)));
    appendLittleEndian<quint16>(fields, tag);
    appendLittleEndian<quint16>(fields, channels);
    appendLittleEndian<quint32>(fields, sampleRate);
    appendLittleEndian<quint32>(fields, byteRate.value_or(sampleRate * align));
    appendLittleEndian<quint16>(fields, align);
    appendLittleEndian<quint16>(fields, bits);
    appendLittleEndian<quint16>(fields, extensionSize);
    if (!subFormat.isEmpty()) {
        appendLittleEndian<quint16>(fields, validBits.value_or(bits));
        appendLittleEndian<quint32>(fields, channelMask);
        fields.append(subFormat);
    }
    // Plain fields take 16 bytes, so the default size cuts the 2-byte extension size off; the
    // extensible layout fills 16 + 2 + 2 + 4 + 16 = 40.
    fields.resize(formatSize, '\0');
    return chunk("fmt ", fields);
}

QByteArray WavBuilder::bytes() const {
    QByteArray data("data", 4);
    appendLittleEndian<quint32>(data, dataSize.value_or(quint32(samples.size())));
    data.append(samples);
    QByteArray body = chunksBeforeFormat;
    // With data first, chunksBeforeData and withData are ignored.
    if (dataBeforeFormat)
        body += data + formatChunk();
    else
        body += formatChunk() + chunksBeforeData + (withData ? data : QByteArray());
    QByteArray out("RIFF", 4);
    // The RIFF size counts "WAVE" and the body but not its own 8-byte header.
    appendLittleEndian<quint32>(out, quint32(4 + body.size()));
    return out + "WAVE" + body;
}

QByteArray makeWav(int milliseconds) {
    return WavBuilder::ofLength(milliseconds).bytes();
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If saving fails the buffer stays empty, so an empty result is returned.
    image.save(&buffer, format);
    return bytes;
}

// A picture whose every pixel differs from its neighbours, so a wrong corner or a shift shows.
QImage patterned(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> palette;
        for (int i = 0; i < 256; ++i)
            palette.append(qRgb(i, 255 - i, (i * 7) & 0xff));
        image.setColorTable(palette);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, uint((x * 3 + y * 5) & 0xff));
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, y, QColor((x * 3) & 0xff, (y * 5) & 0xff, (x + y) & 0xff));
    }
    return image;
}

QByteArray makeBmp(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    // Index 0 is white, so fill(0) gives an all-white picture.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    return encoded(image, "BMP");
}

}  // namespace testing
