// Which files are read at all: only regular files, each up to its kind's limit. A FIFO, a device, a link
// loop, a folder or an oversized file is no resource, and none of them may block or grow memory. Each of
// these cases would hang or exhaust memory if the guard failed, so this executable has a short timeout.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QtEndian>
#include <sys/stat.h>

#include "app/Resources.h"
#include "platform/FileRead.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// How a test puts something in a file's place.
enum class Entry { File, Fifo, DeviceLink, LinkLoop, Folder, LinkToFile };

// Puts `entry` at `path`; for File and LinkToFile the file holds `bytes`, then is extended with zeros (a
// sparse file, so huge sizes cost nothing) to `size` bytes when that is larger.
bool makeEntry(const QString& path, Entry entry, const QByteArray& bytes = {}, qint64 size = 0) {
    const auto writeFile = [&bytes, size](const QString& filePath) {
        QFile file(filePath);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
               (size <= bytes.size() || file.resize(size));
    };
    switch (entry) {
        case Entry::File:
            return writeFile(path);
        case Entry::Fifo:
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        case Entry::DeviceLink:
            return QFile::link(QStringLiteral("/dev/zero"), path);
        case Entry::LinkLoop:
            return QFile::link(QFileInfo(path).fileName(), path);  // a link to itself
        case Entry::Folder:
            return QDir().mkpath(path);
        case Entry::LinkToFile:
            return writeFile(path + QStringLiteral(".target")) &&
                   QFile::link(QFileInfo(path).fileName() + QStringLiteral(".target"), path);
    }
    return false;
}

enum class Kind { Picture, Sound, HelpText };

// A valid WAV whose sample data fills the file up to `size` bytes (silence).
QByteArray wavHeaderFor(qint64 size) {
    QByteArray header = makeWav(0);
    qToLittleEndian(quint32(size - 8), header.data() + 4);
    qToLittleEndian(quint32(size - header.size()), header.data() + header.size() - 4);
    return header;
}

}  // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Kind)

// ---- The reader itself ----------------------------------------------------------------------------------

class ReadRegularFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyRegularFilesUpToTheLimit_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        const QByteArray limit(16, 'x');
        QTest::newRow("file at the limit") << Entry::File << limit << true;
        QTest::newRow("empty file") << Entry::File << QByteArray() << true;
        QTest::newRow("file one byte over") << Entry::File << limit + "y" << false;
        QTest::newRow("link to a file") << Entry::LinkToFile << QByteArray("linked") << true;
        QTest::newRow("FIFO without a writer") << Entry::Fifo << QByteArray() << false;
        QTest::newRow("link to /dev/zero") << Entry::DeviceLink << QByteArray() << false;
        QTest::newRow("link loop") << Entry::LinkLoop << QByteArray() << false;
        QTest::newRow("folder") << Entry::Folder << QByteArray() << false;
    }

    void readsOnlyRegularFilesUpToTheLimit() {
        QFETCH(Entry, entry);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QVERIFY(makeEntry(path, entry, bytes));
        const std::optional<QByteArray> got = platform::readRegularFile(path, 16);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, bytes);
    }

    void missingFileGivesNothing() {
        QVERIFY(!platform::readRegularFile(QStringLiteral("/nonexistent/file"), 16));
    }

    // Files of /proc say they are empty and are not: the limit holds on what is read, not on the size that
    // the file system reports.
    void limitHoldsOnWhatIsRead() {
        const QString status = QStringLiteral("/proc/self/status");
        if (!QFile::exists(status))
            QSKIP("no /proc on this system");
        QVERIFY(!platform::readRegularFile(status, 16));
        const std::optional<QByteArray> whole = platform::readRegularFile(status, 1024 * 1024);
        QVERIFY(whole);
        QVERIFY(whole->startsWith("Name:"));
    }
};

// ---- Every kind of resource through the catalogue -------------------------------------------------------

class ResourceFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgramState(); }

    void onlyRegularFilesWithinTheLimitAreResources_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");  // the file is extended with zeros to this size
        QTest::addColumn<bool>("loads");

        const QByteArray picture = makeBmp(8, 8);
        const QByteArray sound = makeWav(100);
        const QByteArray text("Help text, line one.\rLine two: caf\xC3\xA9.\n");
        const qint64 pictureLimit = ResourceCatalogue::kMaxPictureFileBytes;
        const qint64 soundLimit = ResourceCatalogue::kMaxSoundFileBytes;
        const qint64 textLimit = ResourceCatalogue::kMaxHelpTextBytes;
        const struct {
            const char* name;
            Kind kind;
            QByteArray bytes;
        } kinds[] = {{"picture", Kind::Picture, picture}, {"sound", Kind::Sound, sound},
                     {"help text", Kind::HelpText, text}};
        for (const auto& [name, kind, bytes] : kinds) {
            const auto row = [name = name](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(name, what)));
            };
            row("regular file") << kind << Entry::File << bytes << qint64(0) << true;
            row("link to a regular file") << kind << Entry::LinkToFile << bytes << qint64(0) << true;
            row("FIFO") << kind << Entry::Fifo << QByteArray() << qint64(0) << false;
            row("link to a device") << kind << Entry::DeviceLink << QByteArray() << qint64(0) << false;
            row("link loop") << kind << Entry::LinkLoop << QByteArray() << qint64(0) << false;
            row("folder") << kind << Entry::Folder << QByteArray() << qint64(0) << false;
            row("zero-filled file") << kind << Entry::File << QByteArray(4096, '\0') << qint64(0) << false;
        }
        // Valid files of exactly the limit load; one byte more and they are not read at all.
        QTest::newRow("picture: at the limit") << Kind::Picture << Entry::File << picture << pictureLimit << true;
        QTest::newRow("picture: one byte over the limit")
            << Kind::Picture << Entry::File << picture << pictureLimit + 1 << false;
        QTest::newRow("sound: at the limit")
            << Kind::Sound << Entry::File << wavHeaderFor(soundLimit) << soundLimit << true;
        QTest::newRow("sound: one byte over the limit")
            << Kind::Sound << Entry::File << wavHeaderFor(soundLimit + 1) << soundLimit + 1 << false;
        QTest::newRow("help text: at the limit")
            << Kind::HelpText << Entry::File << QByteArray(textLimit, 'x') << qint64(0) << true;
        QTest::newRow("help text: one byte over the limit")
            << Kind::HelpText << Entry::File << QByteArray(textLimit + 1, 'x') << qint64(0) << false;
        QTest::newRow("help text: a NUL byte in the text")
            << Kind::HelpText << Entry::File << text + QByteArray(1, '\0') + text << qint64(0) << false;
        QTest::newRow("help text: not UTF-8")
            << Kind::HelpText << Entry::File << QByteArray("caf\xE9 cr\xE8me\n") << qint64(0) << false;
        QTest::newRow("help text: UTF-16")
            << Kind::HelpText << Entry::File << QByteArray("\xFF\xFEH\0i\0", 6) << qint64(0) << false;
        QTest::newRow("help text: encoded surrogate")
            << Kind::HelpText << Entry::File << QByteArray("a\xED\xA0\x80") << qint64(0) << false;
    }

    void onlyRegularFilesWithinTheLimitAreResources() {
        QFETCH(Kind, kind);
        QFETCH(Entry, entry);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        ProgramFolder folder;
        const QString fileName = kind == Kind::Picture ? QStringLiteral("p5.bmp")
                                 : kind == Kind::Sound ? QStringLiteral("chime.wav")
                                                       : QStringLiteral("ReadMeFirst6.txt");
        QVERIFY(makeEntry(QDir(folder.resourcesFolder()).filePath(fileName), entry, bytes, size));
        switch (kind) {
            case Kind::Picture:
                QCOMPARE(ResourceCatalogue::cardPicture(5) != nullptr, loads);
                break;
            case Kind::Sound:
                QCOMPARE(chime() != nullptr, loads);
                break;
            case Kind::HelpText:
                // A help text comes back byte for byte, or not at all.
                QCOMPARE(ReadMeFirst6(), loads ? bytes : QByteArray());
                break;
        }
    }
};

int main(int argc, char* argv[]) {
    return runTests<ReadRegularFileTest, ResourceFileTest>(argc, argv);
}

#include "tst_resource_files.moc"
