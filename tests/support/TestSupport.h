#pragma once

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>

#include "platform/MessageBox.h"
#include "platform/Sound.h"

namespace testing {

// Records every message instead of showing it; installed while it lives.
class RecordingMessageBox final : public platform::MessageBox {
public:
    RecordingMessageBox();
    ~RecordingMessageBox() override;
    void show(const QString& text) override { texts.append(text); }
    QStringList texts;
};

// Counts plays by file name (and system beeps) instead of sounding; installed while it lives.
class CountingSoundOutput final : public platform::SoundOutput {
public:
    CountingSoundOutput();
    ~CountingSoundOutput() override;
    void play(platform::Sound& sound) override;
    void beep() override { ++beeps; }
    int plays(const QString& fileName) const { return plays_.value(fileName); }
    int totalPlays() const;
    QStringList order;  // file names in the order they were played
    int beeps = 0;

private:
    QMap<QString, int> plays_;
};

// A throw-away install of the program: <dir>/bin is the executable's folder and <dir>/Resources its
// resources folder. The program looks there while this lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString binFolder() const;
    QString resourcesFolder() const;
    void writeResource(const QString& fileName, const QByteArray& bytes) const;
    void removeResource(const QString& fileName) const;
    // Copies one file of the program's real resources.
    void copyRealResource(const QString& fileName) const;
    void copyAllRealResources() const;
    void writeKeyFile(const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Back to a fresh process: drill state zeroed, catalogue empty, no window open, fixed random seed.
void resetProgramState();

// What the heap holds now, in bytes: a test watches it to see that a reader holds no more than it should.
qint64 heapBytesInUse();

// Appends a number in little-endian byte order, as WAV and BMP headers store their fields.
template <class T>
void appendLittleEndian(QByteArray& out, T value) {
    const qsizetype at = out.size();
    out.resize(at + qsizetype(sizeof(T)));
    qToLittleEndian(value, out.data() + at);
}

// A WAV file written field by field; any field can hold what a broken or crafted file holds.
struct WavBuilder {
    // A well-formed file of the given length, its samples a pattern that shows where each byte came from.
    static WavBuilder ofLength(int milliseconds, quint32 sampleRate = 8000, quint16 channels = 1,
                               quint16 bits = 16);
    // A RIFF chunk: its id, its size and its body, padded to an even length.
    static QByteArray chunk(const char* id, const QByteArray& body);
    QByteArray formatChunk() const;
    QByteArray bytes() const;

    // The extensible layout that many tools write: the tag 0xFFFE, and after the plain fields an extension of
    // 22 bytes naming the sub-format, here PCM, with every bit of each sample valid; a 40-byte format chunk.
    void makeExtensible();

    quint16 tag = 1;  // PCM
    quint16 channels = 1;
    quint32 sampleRate = 8000;
    quint16 bits = 16;
    std::optional<quint32> byteRate;    // unset: what the fields above give
    std::optional<quint16> blockAlign;  // unset: what the fields above give
    // After the plain fields: the extension's size, then (with a sub-format) the extension itself.
    quint16 extensionSize = 0;
    std::optional<quint16> validBits;  // unset: bits
    quint32 channelMask = 0;
    QByteArray subFormat;             // empty: no extension
    qsizetype formatSize = 16;        // the format chunk is cut or padded with zeros to this size
    std::optional<quint32> dataSize;  // unset: the size of the samples
    QByteArray samples;
    QByteArray chunksBeforeFormat;
    QByteArray chunksBeforeData;
    bool dataBeforeFormat = false;
    bool withData = true;
};

// The sub-format GUIDs of the extensible WAV layout, as a file stores them.
inline const QByteArray kPcmSubFormat = QByteArray::fromHex("0100000000001000800000aa00389b71");
inline const QByteArray kFloatSubFormat = QByteArray::fromHex("0300000000001000800000aa00389b71");

// The bytes of one of the program's own resource files, as committed; empty when it cannot be read.
QByteArray realResource(const QString& fileName);

// The bytes of a valid 16-bit mono PCM WAV of the given length, at 8000 Hz.
QByteArray makeWav(int milliseconds);

// The picture in the file format Qt writes under that name ("bmp", "png").
QByteArray encoded(const QImage& image, const char* format);

// A picture whose every pixel differs from its neighbours, so a wrong corner or a shift shows.
QImage patterned(int width, int height, QImage::Format format);

// The bytes of a small valid BMP of the given size.
QByteArray makeBmp(int width, int height);

}  // namespace testing

// Runs several test classes in one executable (one executable per subsystem); the exit code counts failures.
template <class Test>
int runTest(int argc, char* argv[]) {
    Test test;
    return QTest::qExec(&test, argc, argv);
}

template <class... Tests>
int runTests(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return (runTest<Tests>(argc, argv) + ...);
}
