// The speakers against a real audio server of the test's own (the PulseAudio daemon or PipeWire's PulseAudio
// service, as TONARIC_AUDIO_SERVER says): what reaches the server, sample for sample, replays included; that
// a play never waits for the server, whatever state it is in; that sounds follow the default output, leave
// no stream behind after a stall, and come back when the server does. The cases run in order: the later ones
// remove an output, stall the server and kill it.

#include <unistd.h>

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "AudioServer.h"
#include "LoopGate.h"
#include "Recording.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Sound.h"
#include "platform/Speakers.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// Collects what the process writes to its standard error stream while it lives: Qt's messages and the audio
// library's, which writes there directly.
class StandardErrorCatcher {
public:
    StandardErrorCatcher() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (file_.open()) dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCatcher() { restore(); }
    StandardErrorCatcher(const StandardErrorCatcher&) = delete;
    StandardErrorCatcher& operator=(const StandardErrorCatcher&) = delete;

    // What was written, once the stream is back where it was.
    QByteArray written() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

std::unique_ptr<platform::Sound> ourSound(const QString& fileName) {
    return platform::Sound::fromWav(realResource(fileName));
}

// Plays the sound and gives what the output recorded from just before the play until it should be through.
QByteArray recordPlay(const QString& output, platform::Sound& sound) {
    Recorder recorder(output);
    if (!recorder.started()) return {};
    sound.play();
    QTest::qWait(int(sound.durationMs()) + 400);
    return recorder.stop();
}

// How closely what the output recorded of one play holds the whole sound.
double likenessOfPlay(const QString& output, platform::Sound& sound) {
    return bestCorrelation(recordPlay(output, sound), sound.samples());
}

// A row's first play, which makes the connection and shows the output working before what the row is about:
// the chime, long enough that a server slow to make streams on a busy machine still makes its stream within
// the sound's own time. Whether the output heard it whole.
bool heardOnce(const QString& output) {
    const std::unique_ptr<platform::Sound> chime = ourSound("chime.wav");
    return chime && likenessOfPlay(output, *chime) >= kHeardWhole;
}

// Whether a recording holds nothing but silence, sample for sample.
bool silent(const QByteArray& recording) {
    return !recording.isEmpty() && recording.count('\0') == recording.size();
}

// How long the relay makes the server late with a stream in the rows below: what a busy machine's PipeWire
// or an output waking from its idle suspend takes, and longer than the click and the shuffle sound.
constexpr int kLateStreamMs = 150;

// How long each of a row of plays keeps its caller, in milliseconds, sorted.
QList<double> timePlays(platform::Sound& sound, int plays) {
    QList<double> times;
    for (int i = 0; i < plays; ++i) {
        QElapsedTimer clock;
        clock.start();
        sound.play();
        times.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times;
}

AudioServer* server = nullptr;

}  // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class SpeakerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        resetProgramState();
        mGlobals::bSoundOn = true;
        folder_ = std::make_unique<ProgramFolder>();
        folder_->copyAllRealResources();
    }
    void cleanup() {
        LoopGate::open();
        server->resume();
        server->relay().holdNewStreams(0);
        server->relay().passHeldRequests();
        ResourceCatalogue::releaseSoundsAndTexts();
        folder_.reset();
    }

    // Each sound arrives whole: every sample the file holds, from the first to the last.
    void everySoundReachesTheServerWhole_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {"CorrectAnswer.wav", "ElectronicBleep.wav", "chime.wav", "WrongAnswer.wav", "ShuffleSound.wav"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void everySoundReachesTheServerWhole() {
        QFETCH(QString, file);
        const std::unique_ptr<platform::Sound> sound = ourSound(file);
        QVERIFY(sound);
        const QByteArray heard = recordPlay(QStringLiteral("speakers"), *sound);
        QVERIFY(!heard.isEmpty());
        const double likeness = bestCorrelation(heard, sound->samples());
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QString::number(likeness)));
    }

    // A replay starts the sound again from its beginning and is heard whole, and so is every play of it
    // after: the stream it cut short takes nothing of the new one with it.
    void aReplayIsHeardWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("replayAfterMs");
        QTest::newRow("chime, while its stream is being made") << "chime.wav" << 0;
        QTest::newRow("chime, 50 ms in") << "chime.wav" << 50;
        QTest::newRow("chime, 300 ms in") << "chime.wav" << 300;
        QTest::newRow("click, 40 ms in") << "ElectronicBleep.wav" << 40;
        QTest::newRow("shuffle, 20 ms in") << "ShuffleSound.wav" << 20;
    }

    void aReplayIsHeardWhole() {
        QFETCH(QString, file);
        QFETCH(int, replayAfterMs);
        const std::unique_ptr<platform::Sound> sound = ourSound(file);
        QVERIFY(sound);
        {
            Recorder recorder(QStringLiteral("speakers"));
            QVERIFY(recorder.started());
            sound->play();
            QTest::qWait(replayAfterMs);
            sound->play();
            QTest::qWait(int(sound->durationMs()) + 400);
            const double likeness = bestCorrelation(recorder.stop(), sound->samples());
            QVERIFY2(likeness >= kHeardWhole, qPrintable(QStringLiteral("the replay: %1").arg(likeness)));
        }
        for (int play = 1; play <= 3; ++play) {
            const double likeness = likenessOfPlay(QStringLiteral("speakers"), *sound);
            QVERIFY2(likeness >= kHeardWhole,
                     qPrintable(QStringLiteral("play %1 after the replay: %2").arg(play).arg(likeness)));
        }
    }

    // A deal plays its shuffle sound once a flip, a few milliseconds apart: each play cuts the one before
    // short, and the last of each deal is heard whole. Deals of random lengths and gaps, from a fixed seed
    // that a failure prints with the steps that led to it; TONARIC_TEST_SEED runs another.
    void aDealsReplaysEndWithTheWholeSound() {
        const std::unique_ptr<platform::Sound> shuffle = ourSound("ShuffleSound.wav");
        QVERIFY(shuffle);
        const quint32 seed = qEnvironmentVariableIsSet("TONARIC_TEST_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("TONARIC_TEST_SEED"))
                                 : 20261214;
        QRandomGenerator random(seed);
        QStringList steps;
        for (int deal = 1; deal <= 6; ++deal) {
            Recorder recorder(QStringLiteral("speakers"));
            QVERIFY(recorder.started());
            const int flips = random.bounded(2, 16);
            QStringList gaps;
            for (int flip = 1; flip <= flips; ++flip) {
                shuffle->play();
                const int gapMs = random.bounded(0, 8);
                gaps.append(QString::number(gapMs));
                if (flip < flips) QTest::qWait(gapMs);
            }
            steps.append(
                QStringLiteral("deal %1: %2 flips, gaps %3 ms").arg(deal).arg(flips).arg(gaps.join(',')));
            QTest::qWait(int(shuffle->durationMs()) + 400);
            const double likeness = bestCorrelation(recorder.stop(), shuffle->samples());
            QVERIFY2(likeness >= kHeardWhole,
                     qPrintable(QStringLiteral("seed %1, the last flip heard at %2 in\n%3")
                                    .arg(seed)
                                    .arg(likeness)
                                    .arg(steps.join('\n'))));
        }
    }

    // Once quiet, no stream stays open, however many plays there were.
    void manyPlaysLeaveNoStreamOpen() {
        const std::unique_ptr<platform::Sound> shuffle = ourSound("ShuffleSound.wav");
        QVERIFY(shuffle);
        for (int i = 0; i < 200; ++i) {
            shuffle->play();
            QTest::qWait(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(server->streamsOpen(), 0, 5000);
    }

    // A play handed over just before the audio thread starts to wait, on a connection with nothing more to
    // say, still wakes the thread: it is played at once, not when the server next speaks.
    void aPlayHandedOverBeforeTheWaitIsHeard() {
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        QVERIFY(LoopGate::holdAtAnIdleWaitAfter([&click] { click->play(); }));
        click->play();
        LoopGate::open();
        QTest::qWait(int(click->durationMs()) + 400);
        const double likeness =
            bestCorrelation(recorder.lastMs(int(click->durationMs()) + 400), click->samples());
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QString::number(likeness)));
    }

    // Sounds from broken or crafted files play what they hold, or nothing, and never hold the program: the
    // plays of a deal follow each other quickly, nothing is printed, a wait ends within its ceiling.
    void brokenFilesNeverHoldTheProgram_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("isSound");
        const QByteArray click = realResource(QStringLiteral("ElectronicBleep.wav"));
        QVERIFY(click.size() > 1000);
        QTest::newRow("our click") << click << true;
        QTest::newRow("our click cut short by 100 bytes") << click.chopped(100) << true;
        QByteArray hugeData = click;
        qToLittleEndian<quint32>(0xFFFFFFFF, hugeData.data() + 40);
        QTest::newRow("data size 0xFFFFFFFF") << hugeData << true;
        WavBuilder slow = WavBuilder::ofLength(100);
        slow.sampleRate = 1;
        QTest::newRow("sample rate 1 Hz") << slow.bytes() << false;
        WavBuilder floats = WavBuilder::ofLength(100);
        floats.tag = 3;
        QTest::newRow("not PCM") << floats.bytes() << false;
        QTest::newRow("empty data chunk") << WavBuilder::ofLength(0).bytes() << false;
        QTest::newRow("ten seconds") << WavBuilder::ofLength(10000).bytes() << true;
    }

    void brokenFilesNeverHoldTheProgram() {
        QFETCH(QByteArray, file);
        QFETCH(bool, isSound);
        folder_->writeResource(QStringLiteral("ElectronicBleep.wav"), file);
        platform::Sound* sound = ElectronicBleep();
        QCOMPARE(bool(sound), isSound);

        qint64 slowestPlay = 0;
        {
            StandardErrorCatcher catcher;
            for (int i = 0; i < 15; ++i) {
                QElapsedTimer clock;
                clock.start();
                ResourceCatalogue::playSound(sound);
                slowestPlay = std::max(slowestPlay, clock.elapsed());
            }
            QTest::qWait(100);
            const QByteArray written = catcher.written();
            QVERIFY2(written.isEmpty(), written.constData());
        }
        QVERIFY2(slowestPlay < 100, qPrintable(QString::number(slowestPlay)));

        const int lengthMs = sound ? int(sound->durationMs()) : 0;
        QElapsedTimer clock;
        clock.start();
        if (sound) sound->waitUntilFinished();
        QVERIFY2(clock.elapsed() <= platform::Sound::kLongestWaitMs + 200,
                 qPrintable(QString::number(clock.elapsed())));
        clock.start();
        ResourceCatalogue::releaseSoundsAndTexts();
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        // A sound let go of plays on to its end, and then its stream closes.
        QTRY_COMPARE_WITH_TIMEOUT(server->streamsOpen(), 0, lengthMs + 3000);
    }

    // Each play goes to the current default output: after the user picks another, and after the output in
    // use disappears (headphones unplugged).
    void soundsFollowTheDefaultOutput_data() {
        QTest::addColumn<QString>("firstOutput");
        QTest::addColumn<std::function<void()>>("change");
        QTest::addColumn<QString>("laterOutput");
        QTest::newRow("the default changes") << "speakers" << std::function<void()>([] {
            server->pactl({"set-default-sink", "headphones"});
        }) << "headphones";
        QTest::newRow("the output in use disappears")
            << "headphones" << std::function<void()>([] { server->removeOutput("headphones"); })
            << "speakers";
    }

    void soundsFollowTheDefaultOutput() {
        QFETCH(QString, firstOutput);
        QFETCH(std::function<void()>, change);
        QFETCH(QString, laterOutput);
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        server->pactl({"set-default-sink", firstOutput});
        QVERIFY(heardOnce(firstOutput));
        change();
        const double likeness = likenessOfPlay(laterOutput, *click);
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QString::number(likeness)));
    }

    // A server slow to make a stream still plays the sound whole, played once or played again past its own
    // length while its stream is being made: a short sound is not dropped as late for a wait that every
    // busy server makes. The relay holds the request to make the stream back.
    void aStreamMadeLateIsHeard_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("replayAfterMs");  // -1: played once
        QTest::newRow("click") << "ElectronicBleep.wav" << -1;
        QTest::newRow("shuffle") << "ShuffleSound.wav" << -1;
        QTest::newRow("shuffle, played again past its length") << "ShuffleSound.wav" << 80;
    }

    void aStreamMadeLateIsHeard() {
        QFETCH(QString, file);
        QFETCH(int, replayAfterMs);
        const std::unique_ptr<platform::Sound> sound = ourSound(file);
        QVERIFY(sound);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        server->relay().holdNewStreams(kLateStreamMs);
        sound->play();
        if (replayAfterMs >= 0) {
            QTest::qWait(replayAfterMs);
            sound->play();
        }
        QTest::qWait(kLateStreamMs + int(sound->durationMs()) + 400);
        server->relay().holdNewStreams(0);
        const double likeness = bestCorrelation(recorder.stop(), sound->samples());
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QString::number(likeness)));
    }

    // A sound playing plays on, whole, while another sound's stream is made late and that sound is played
    // again past its own length meanwhile: a stream still being made is no reason to touch any other. The
    // other sound is silent here, so that the recording holds the playing one alone.
    void aSoundPlaysOnWhileAnotherStreamIsMadeLate() {
        const std::unique_ptr<platform::Sound> chime = ourSound("chime.wav");
        QVERIFY(chime);
        WavBuilder silence = WavBuilder::ofLength(60, 44100);
        silence.samples.fill('\0');
        const std::unique_ptr<platform::Sound> other = platform::Sound::fromWav(silence.bytes());
        QVERIFY(other);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        chime->play();
        // The chime's stream is made and playing before the other sound asks for one.
        QTRY_VERIFY(!server->pactl({"list", "short", "sink-inputs"}).isEmpty());
        server->relay().holdNewStreams(kLateStreamMs);
        other->play();
        QTest::qWait(int(other->durationMs()) + 20);
        other->play();
        QTest::qWait(int(chime->durationMs()) + 400);
        server->relay().holdNewStreams(0);
        const double likeness = bestCorrelation(recorder.stop(), chime->samples());
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QString::number(likeness)));
    }

    // A stream the server never makes is given up once no healthy server would still be making it (the
    // speakers wait two seconds), and the next play of its sound is heard. Should the server make the lost
    // stream after all, it is ended at once, never written to.
    void aLostStreamIsGivenUp() {
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        server->relay().holdNewStreams(std::nullopt);
        click->play();
        QTest::qWait(2500);
        server->relay().holdNewStreams(0);
        const double likeness = likenessOfPlay(QStringLiteral("speakers"), *click);
        QVERIFY2(likeness >= kHeardWhole, qPrintable(QStringLiteral("the play after: %1").arg(likeness)));
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        server->relay().passHeldRequests();
        QTRY_COMPARE_WITH_TIMEOUT(server->streamsOpen(), 0, 5000);
        QVERIFY(silent(recorder.stop()));
    }

    // Plays the server could not start in their time are dropped, not sounded late: the clicks asked for
    // during a stall of two seconds do not burst out after it. The last was asked for 300 ms before the end
    // of the stall: longer than the click and than any healthy server takes to make a stream.
    void playsDuringAStallAreNotHeardAfterIt() {
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        QElapsedTimer stalled;
        server->stall();
        stalled.start();
        const auto waitUntil = [&stalled](qint64 ms) {
            QTest::qWait(int(std::max<qint64>(0, ms - stalled.elapsed())));
        };
        for (const int atMs : {0, 1000, 1700}) {
            waitUntil(atMs);
            click->play();
        }
        waitUntil(2000);
        server->resume();
        QTest::qWait(1000);
        QVERIFY(silent(recorder.stop()));
    }

    // A stall longer than the server's time to answer, with clicks asked for during it, then a click after
    // it: once that click is through, the program holds no stream, and the server has none of ours.
    void noStreamIsLeftAfterALongStall() {
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        QVERIFY(heardOnce(QStringLiteral("speakers")));
        server->stall();
        for (int second = 0; second < 33; second += 3) {
            click->play();
            QTest::qWait(3000);
        }
        server->resume();
        QTest::qWait(1000);
        click->play();
        QTest::qWait(int(click->durationMs()));
        QTRY_COMPARE_WITH_TIMEOUT(server->streamsOpen(), 0, 5000);
    }

    // Whatever the server does, a play hands the sound over and returns: no play waits for the server.
    void aPlayNeverWaitsForTheServer_data() {
        QTest::addColumn<std::function<void()>>("condition");
        QTest::newRow("server answering") << std::function<void()>([] {});
        QTest::newRow("server stalled") << std::function<void()>([] { server->stall(); });
        QTest::newRow("server gone") << std::function<void()>([] { server->kill(); });
    }

    void aPlayNeverWaitsForTheServer() {
        QFETCH(std::function<void()>, condition);
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        click->play();  // the connection is made before the server changes
        QTest::qWait(200);
        condition();
        const QList<double> times = timePlays(*click, 21);
        server->resume();
        const QString shown = QStringLiteral("median %1 ms, slowest %2 ms").arg(times[10]).arg(times.last());
        QVERIFY2(times[10] < 1 && times.last() < 100, qPrintable(shown));
        qInfo("%s", qPrintable(shown));
    }

    // The server comes back (here after it was killed): within a few seconds the clicks are heard again.
    void soundsReturnWithTheServer() {
        const std::unique_ptr<platform::Sound> click = ourSound("ElectronicBleep.wav");
        QVERIFY(click);
        server->kill();
        click->play();  // finds the server gone
        QVERIFY(server->start());
        Recorder recorder(QStringLiteral("speakers"));
        QVERIFY(recorder.started());
        QElapsedTimer clock;
        clock.start();
        bool heard = false;
        while (!heard && clock.elapsed() < 5000) {
            click->play();
            QTest::qWait(300);
            heard = bestCorrelation(recorder.lastMs(300), click->samples()) >= kHeardWhole;
        }
        qInfo("heard again %lld ms after the server came back", clock.elapsed());
        QVERIFY(heard);
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
};

int main(int argc, char* argv[]) {
    AudioServer audioServer;
    if (!audioServer.start()) return 77;  // the script has said why
    server = &audioServer;
    return runTests<SpeakerTest>(argc, argv);
}

#include "tst_speakers.moc"
