// Sounds: the WAV reader, and a sound's samples, length and waits (the speakers are tested against a real
// audio server in tst_speakers).

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <limits>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Sound.h"
#include "platform/WavReader.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

using WavChange = std::function<void(WavBuilder&)>;

// Keeps, for each play, the samples and length the output was handed.
class RecordingSoundOutput final : public platform::SoundOutput {
public:
    // Installs itself as the output that every play reaches and uninstalls itself in its
    // destructor, so an instance has to outlive every play whose record a test reads.
    RecordingSoundOutput() { platform::installSoundOutput(this); }
    ~RecordingSoundOutput() override { platform::installSoundOutput(nullptr); }
    // Takes the samples and length from the sound at the moment of the play, so a later change to
    // the sound's file could only show up in a later entry.
    void play(platform::Sound& sound) override { plays.append({sound.samples(), sound.durationMs()}); }
    void beep() override {}
    QList<std::pair<QByteArray, qint64>> plays;
};

}  // namespace

// Lets a WavChange serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(WavChange)

// ---- The WAV reader ---------------------------------------------------------------------------------------

class WavReaderTest : public QObject {
    Q_OBJECT
private slots:
    // In the plain PCM layout and in the extensible one with the PCM sub-format.
    void readsEveryFormatWePlay_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("extensible");
        // Every format row is added once per layout: 11 rows each, 22 in all, with the layout
        // suffix telling the extensible ones apart.
        for (const bool extensible : {false, true}) {
            const char* layout = extensible ? ", extensible" : "";
            for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000})
                QTest::addRow("%d Hz, mono, 16-bit%s", rate, layout) << rate << 1 << 16 << extensible;
            QTest::addRow("44100 Hz, stereo, 16-bit%s", layout) << 44100 << 2 << 16 << extensible;
            QTest::addRow("48000 Hz, stereo, 8-bit%s", layout) << 48000 << 2 << 8 << extensible;
            QTest::addRow("22050 Hz, mono, 8-bit%s", layout) << 22050 << 1 << 8 << extensible;
            QTest::addRow("8000 Hz, stereo, 8-bit%s", layout) << 8000 << 2 << 8 << extensible;
        }
    }

    void readsEveryFormatWePlay() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(bool, extensible);
        WavBuilder wav = WavBuilder::ofLength(250, quint32(rate), quint16(channels), quint16(bits));
        if (extensible) wav.makeExtensible();
        const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(wav.bytes());
        QVERIFY(sound);
        // The samples must come back byte for byte, for 8-bit and 16-bit alike.
        QCOMPARE(sound->samples(), wav.samples);
        QCOMPARE(sound->durationMs(), qint64(250));
        QCOMPARE(sound->format().sampleRate, rate);
        QCOMPARE(sound->format().channels, channels);
        // bits / 8 gives 2 for the 16-bit rows and 1 for the 8-bit ones.
        QCOMPARE(sound->format().bytesPerSample, bits / 8);
    }

    void findsTheSamplesPastOtherChunks_data() {
        QTest::addColumn<WavChange>("change");
        QTest::newRow("a list chunk before the data") << WavChange([](WavBuilder& w) {
            w.chunksBeforeData = WavBuilder::chunk("LIST", "INFOISFT\x06\0\0\0tools\0");
        });
        QTest::newRow("an odd-sized chunk before the data, padded")
            << WavChange([](WavBuilder& w) { w.chunksBeforeData = WavBuilder::chunk("junk", "abc"); });
        QTest::newRow("a chunk before the format") << WavChange(
            [](WavBuilder& w) { w.chunksBeforeFormat = WavBuilder::chunk("bext", QByteArray(20, 'x')); });
        // An 18-byte plain format chunk carries a two-byte extension field, which the reader must
        // pass over.
        QTest::newRow("a format chunk of 18 bytes") << WavChange([](WavBuilder& w) { w.formatSize = 18; });
    }

    void findsTheSamplesPastOtherChunks() {
        QFETCH(WavChange, change);
        // Going by the rows below, the builder's default is 8000 Hz, 16-bit mono: 100 ms comes to
        // 1600 bytes of samples.
        WavBuilder wav = WavBuilder::ofLength(100);
        // The change runs before bytes(), so the file that is written carries it.
        change(wav);
        const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(wav.bytes());
        QVERIFY(sound);
        QCOMPARE(sound->samples(), wav.samples);
        QCOMPARE(sound->durationMs(), qint64(100));
    }

    void refusesWhatWeDoNotPlay_data() {
        QTest::addColumn<WavChange>("change");
        const auto row = [](const char* name, WavChange change) { QTest::newRow(name) << change; };
        row("floating-point samples", [](WavBuilder& w) { w.tag = 3; });
        row("ADPCM samples", [](WavBuilder& w) { w.tag = 2; });
        // The extensible layout: PCM samples only, each bit of them valid, and the whole extension there.
        const auto extensible = [&row](const char* name, std::function<void(WavBuilder&)> change) {
            // makeExtensible runs first and the row's change after it, so the change lands on top
            // of the extensible fields.
            row(name, [change](WavBuilder& w) {
                w.makeExtensible();
                change(w);
            });
        };
        extensible("extensible, floating-point sub-format",
                   [](WavBuilder& w) { w.subFormat = kFloatSubFormat; });
        extensible("extensible, PCM's GUID with its last byte changed",
                   [](WavBuilder& w) { w.subFormat[15] = char(w.subFormat[15] ^ 1); });
        extensible("extensible, 12 valid bits of 16", [](WavBuilder& w) { w.validBits = 12; });
        extensible("extensible, 8 valid bits of 16", [](WavBuilder& w) { w.validBits = 8; });
        extensible("extensible, 24-bit samples", [](WavBuilder& w) { w.bits = 24; });
        extensible("extensible, three channels", [](WavBuilder& w) { w.channels = 3; });
        // The extensible format chunk is 40 bytes (16, plus 2 for the extension size, plus the
        // 22-byte extension), so 39, 18 and 16 are all too short for it.
        extensible("extensible, format chunk of 39 bytes", [](WavBuilder& w) { w.formatSize = 39; });
        extensible("extensible, format chunk of 18 bytes", [](WavBuilder& w) { w.formatSize = 18; });
        extensible("extensible, format chunk of 16 bytes", [](WavBuilder& w) { w.formatSize = 16; });
        extensible("extensible, extension size 0", [](WavBuilder& w) { w.extensionSize = 0; });
        extensible("extensible, extension size 21", [](WavBuilder& w) { w.extensionSize = 21; });
        // With a 40-byte chunk, an extension of 23 bytes would run one byte past the chunk's end.
        extensible("extensible, extension size past the chunk", [](WavBuilder& w) { w.extensionSize = 23; });
        row("sample rate 1 Hz", [](WavBuilder& w) { w.sampleRate = 1; });
        row("sample rate 0", [](WavBuilder& w) { w.sampleRate = 0; });
        // One above an accepted rate, so the rows refuse rates beyond a lower and an upper bound.
        row("sample rate 44101 Hz", [](WavBuilder& w) { w.sampleRate = 44101; });
        row("sample rate 96000 Hz", [](WavBuilder& w) { w.sampleRate = 96000; });
        row("sample rate 2^32 - 1", [](WavBuilder& w) { w.sampleRate = 0xFFFFFFFF; });
        row("no channels", [](WavBuilder& w) { w.channels = 0; });
        row("three channels", [](WavBuilder& w) { w.channels = 3; });
        row("65535 channels", [](WavBuilder& w) { w.channels = 0xFFFF; });
        row("24-bit samples", [](WavBuilder& w) { w.bits = 24; });
        row("32-bit samples", [](WavBuilder& w) { w.bits = 32; });
        row("4-bit samples", [](WavBuilder& w) { w.bits = 4; });
        // A 16-bit mono frame is 2 bytes, so a block align of 4 contradicts the format.
        row("block align not one frame", [](WavBuilder& w) { w.blockAlign = 4; });
        // The default 8000 Hz at 2 bytes a frame would give 16000.
        row("byte rate not rate times frame", [](WavBuilder& w) { w.byteRate = 16001; });
        row("format chunk of 14 bytes", [](WavBuilder& w) { w.formatSize = 14; });
        // A second copy of the format chunk sits between the first one and the data.
        row("two format chunks", [](WavBuilder& w) { w.chunksBeforeData = w.formatChunk(); });
        row("data before the format", [](WavBuilder& w) { w.dataBeforeFormat = true; });
        row("no data chunk", [](WavBuilder& w) { w.withData = false; });
        row("empty data chunk", [](WavBuilder& w) { w.samples.clear(); });
        // One byte is half of a 16-bit frame.
        row("data of less than one frame", [](WavBuilder& w) { w.samples.resize(1); });
        // The chunk's size field claims far more bytes than follow it.
        row("a chunk running past the end before the data",
            [](WavBuilder& w) { w.chunksBeforeData = QByteArray("LIST\xf0\xff\xff\xff", 8); });
    }

    void refusesWhatWeDoNotPlay() {
        QFETCH(WavChange, change);
        WavBuilder wav = WavBuilder::ofLength(100);
        // Checking the unchanged file first shows that the refusal comes from the change alone.
        QVERIFY(platform::Sound::fromWav(wav.bytes()));  // the file before the change plays
        change(wav);
        QVERIFY(!platform::Sound::fromWav(wav.bytes()));
    }

    void refusesWhatIsNoWav_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray wav = WavBuilder::ofLength(100).bytes();
        QTest::newRow("zero bytes") << QByteArray();
        // A RIFF header of 12 bytes with no chunks after it.
        QTest::newRow("RIFF header alone") << QByteArray("RIFF\x04\0\0\0WAVE", 12);
        QTest::newRow("big-endian RIFX") << QByteArray("RIFX") + wav.mid(4);
        // Keeps the RIFF tag and its size and swaps the form type in bytes 8 to 11.
        QTest::newRow("a RIFF that is no WAVE") << wav.left(8) + "AVI " + wav.mid(12);
        QTest::newRow("MIDI file") << QByteArray("MThd\0\0\0\x06\0\x01\0\x02\0\x60", 14);
    }

    void refusesWhatIsNoWav() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!platform::Sound::fromWav(bytes));
    }

    // The first whole frame of 16-bit mono ends 2 bytes after the data chunk's header: at byte 46 in the
    // plain layout, at byte 70 in the extensible one. Every shorter copy is no sound.
    void refusesEveryCopyCutBeforeTheFirstFrame_data() {
        QTest::addColumn<bool>("extensible");
        QTest::addColumn<qsizetype>("samplesAt");
        // Plain layout: 12 bytes of RIFF header, 24 for the format chunk, 8 for the data chunk
        // header, so the samples start at 44.
        QTest::newRow("plain") << false << qsizetype(44);
        // The 40-byte extensible format chunk moves the samples 24 bytes on, to 68.
        QTest::newRow("extensible") << true << qsizetype(68);
    }

    void refusesEveryCopyCutBeforeTheFirstFrame() {
        QFETCH(bool, extensible);
        QFETCH(qsizetype, samplesAt);
        WavBuilder builder = WavBuilder::ofLength(100);
        if (extensible) builder.makeExtensible();
        const QByteArray wav = builder.bytes();
        // Every prefix up to one byte short of the first frame: sizes 0 to 45 (plain) or 0 to 69
        // (extensible).
        for (qsizetype size = 0; size < samplesAt + 2; ++size)
            QVERIFY2(!platform::Sound::fromWav(wav.left(size)), qPrintable(QString::number(size)));
        const std::unique_ptr<platform::Sound> oneFrame =
            platform::Sound::fromWav(wav.left(samplesAt + 2));
        QVERIFY(oneFrame);
        QCOMPARE(oneFrame->samples(), wav.mid(samplesAt, 2));
        // One frame lasts 1/8000 s at the default rate, and a length rounds up to 1 ms.
        QCOMPARE(oneFrame->durationMs(), qint64(1));
    }

    // A data chunk that claims more than the file holds plays the whole frames that are there.
    void playsWhatIsThereWhenTheDataRunsPastTheEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("samples");
        QTest::addColumn<qint64>("milliseconds");
        WavBuilder wav = WavBuilder::ofLength(100);  // 1600 bytes of samples
        // 1500 bytes are 750 frames; at 8000 Hz that is 93.75 ms, rounded up to 94.
        QTest::newRow("cut short by 100 bytes") << wav.bytes().chopped(100) << wav.samples.left(1500) << 94ll;
        // 1599 bytes remain; the odd byte is dropped, leaving 799 frames, or 99.875 ms, rounded to
        // 100.
        QTest::newRow("cut short in a frame") << wav.bytes().chopped(1) << wav.samples.left(1598) << 100ll;
        // Set after the first two rows have taken their bytes, so only the rows below claim the
        // huge size.
        wav.dataSize = 0xFFFFFFFF;
        QTest::newRow("data size 0xFFFFFFFF") << wav.bytes() << wav.samples << 100ll;
        QTest::newRow("data size 0xFFFFFFFF, cut short")
            << wav.bytes().left(44 + 801) << wav.samples.left(800) << 50ll;
    }

    void playsWhatIsThereWhenTheDataRunsPastTheEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, samples);
        QFETCH(qint64, milliseconds);
        const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(bytes);
        QVERIFY(sound);
        QCOMPARE(sound->samples(), samples);
        QCOMPARE(sound->durationMs(), milliseconds);
    }

    // Only the header is in hand; the file's length is what its directory entry would say. Sizes up to the
    // 4 GiB a data chunk can claim show the arithmetic holds where the reader's own files never reach.
    void headerArithmeticWithAClaimedFileSize_data() {
        QTest::addColumn<WavChange>("change");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("dataSize");  // -1: no sound
        QTest::addColumn<qint64>("milliseconds");
        const WavChange hugeData = [](WavBuilder& w) { w.dataSize = 0xFFFFFFFF; };
        QTest::newRow("4 GiB of 8-bit mono at 8000 Hz") << WavChange([](WavBuilder& w) {
            w.bits = 8;
            w.dataSize = 0xFFFFFFFF;
        }) << (qint64(1) << 40) << 4294967295ll << 536870912ll;
        QTest::newRow("4 GiB of 16-bit stereo at 48000 Hz") << WavChange([](WavBuilder& w) {
            w.sampleRate = 48000;
            w.channels = 2;
            w.dataSize = 0xFFFFFFFF;
        }) << (qint64(1) << 40) << 4294967292ll << 22369622ll;
        // A claimed file size of 144 leaves 100 bytes past the header: 50 frames at 8000 Hz, 6.25
        // ms, rounded up to 7.
        QTest::newRow("file ends 100 bytes into the data") << hugeData << 144ll << 100ll << 7ll;
        // No bytes after the header, so there is no sound.
        QTest::newRow("file ends at the data chunk header") << hugeData << 44ll << -1ll << 0ll;
        QTest::newRow("1000 bytes of data in a file of 2^62 bytes")
            << WavChange([](WavBuilder& w) { w.dataSize = 1000; }) << (qint64(1) << 62) << 1000ll << 63ll;
        QTest::newRow("file said to be shorter than its header") << hugeData << 40ll << -1ll << 0ll;
    }

    void headerArithmeticWithAClaimedFileSize() {
        QFETCH(WavChange, change);
        QFETCH(qint64, fileSize);
        QFETCH(qint64, dataSize);
        QFETCH(qint64, milliseconds);
        // A builder with no samples writes the 44-byte header alone; fileSize stands in for the
        // rest of the file.
        WavBuilder wav;  // no samples: the header alone
        change(wav);
        const std::optional<platform::WavSamples> found = platform::findWavSamples(wav.bytes(), fileSize);
        if (dataSize < 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->dataOffset, qint64(44));
        QCOMPARE(found->dataSize, dataSize);
        QCOMPARE(found->format.durationMs(found->dataSize), milliseconds);
    }

    void durationRoundsUpAndIsNeverNegative_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bytesPerFrame");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("milliseconds");
        QTest::newRow("no bytes") << 44100 << 2 << 0ll << 0ll;
        QTest::newRow("less than a frame") << 44100 << 2 << 1ll << 0ll;
        QTest::newRow("one frame") << 44100 << 2 << 2ll << 1ll;
        QTest::newRow("one second") << 44100 << 2 << 88200ll << 1000ll;
        QTest::newRow("one second and a frame") << 44100 << 2 << 88202ll << 1001ll;
        // Negative counts give 0 rather than a negative length.
        QTest::newRow("a negative count") << 8000 << 1 << -5ll << 0ll;
        // The answer is ceil(max / 8), which is 2^60; it can only match if multiplying by 1000
        // does not overflow along the way.
        QTest::newRow("the largest count")
            << 8000 << 1 << std::numeric_limits<qint64>::max() << 1152921504606846976ll;
    }

    void durationRoundsUpAndIsNeverNegative() {
        QFETCH(int, rate);
        QFETCH(int, bytesPerFrame);
        QFETCH(qint64, bytes);
        QFETCH(qint64, milliseconds);
        // With one channel, the third field, the bytes per sample, is also the bytes per frame.
        const platform::WavFormat format{rate, 1, bytesPerFrame};
        QCOMPARE(format.durationMs(bytes), milliseconds);
    }
};

// ---- A sound: its length, its waits and its samples
// --------------------------------------------------------

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    // Each test function starts from the reset program state, catalogue included.
    void init() { resetProgramState(); }

    // isPlaying and the wait answer from the clock alone: no event loop runs here.
    void waitIsBoundedByItsLengthAndACeiling_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("play");
        QTest::addColumn<qint64>("shortest");
        QTest::addColumn<qint64>("longest");
        QTest::addColumn<bool>("playingAfter");
        // 60 ms played: the wait has to last most of the sound's length, and the 1000 ms upper
        // bound leaves room for a slow machine.
        QTest::newRow("60 ms, played") << 60 << true << 50ll << 1000ll << false;
        // Never played, the wait returns almost at once.
        QTest::newRow("60 ms, never played") << 60 << false << 0ll << 30ll << false;
        // A 10-second sound is cut off by the kLongestWaitMs ceiling and still reports playing
        // when the wait ends.
        QTest::newRow("10 s, played: the ceiling ends the wait")
            << 10000 << true << platform::Sound::kLongestWaitMs - 50 << platform::Sound::kLongestWaitMs + 1000
            << true;
    }

    void waitIsBoundedByItsLengthAndACeiling() {
        QFETCH(int, length);
        QFETCH(bool, play);
        QFETCH(qint64, shortest);
        QFETCH(qint64, longest);
        QFETCH(bool, playingAfter);
        CountingSoundOutput speakers;
        const std::unique_ptr<platform::Sound> sound =
            platform::Sound::fromWav(WavBuilder::ofLength(length).bytes());
        QVERIFY(sound);
        QVERIFY(!sound->isPlaying());
        QElapsedTimer clock;
        clock.start();
        if (play) {
            sound->play();
            QVERIFY(sound->isPlaying());
        }
        sound->waitUntilFinished();
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= shortest && waited < longest, qPrintable(QString::number(waited)));
        QCOMPARE(sound->isPlaying(), playingAfter);
        QCOMPARE(speakers.totalPlays(), play ? 1 : 0);
    }

    // The sound lives in memory from its first use: what becomes of its file afterwards changes nothing.
    void keepsItsSamplesWhenItsFileChanges_data() {
        QTest::addColumn<QByteArray>("laterFile");  // empty: the file is removed
        QTest::newRow("file removed") << QByteArray();
        QTest::newRow("file replaced by another sound") << WavBuilder::ofLength(700).bytes();
        QTest::newRow("file replaced by bytes that are no WAV") << QByteArray("RIFF....WAVE");
    }

    void keepsItsSamplesWhenItsFileChanges() {
        QFETCH(QByteArray, laterFile);
        ProgramFolder folder;
        RecordingSoundOutput speakers;
        // Sound is switched on before the catalogue plays anything.
        mGlobals::bSoundOn = true;
        const WavBuilder click = WavBuilder::ofLength(100);
        folder.writeResource(QStringLiteral("ElectronicBleep.wav"), click.bytes());
        // The first use reads the file just written.
        platform::Sound* sound = ElectronicBleep();
        ResourceCatalogue::playSound(sound);
        if (laterFile.isEmpty())
            folder.removeResource(QStringLiteral("ElectronicBleep.wav"));
        else
            folder.writeResource(QStringLiteral("ElectronicBleep.wav"), laterFile);
        // The catalogue gives back the same sound object after the file changes; it does not load
        // it again.
        QCOMPARE(ElectronicBleep(), sound);
        ResourceCatalogue::playSound(ElectronicBleep());
        QCOMPARE(speakers.plays.size(), 2);
        for (const auto& [samples, milliseconds] : speakers.plays) {
            QCOMPARE(samples, click.samples);
            QCOMPARE(milliseconds, qint64(100));
        }
    }
};

int main(int argc, char* argv[]) {
    // Runs both test classes in this one process, the reader tests first.
    return runTests<WavReaderTest, SoundTest>(argc, argv);
}

#include "tst_sound.moc"
