/*
 * Runs a private audio server for the test process and routes the process's audio clients to it.
 * The constructor points PULSE_SERVER at a StreamRelay socket in a temporary directory. start then
 * runs the server script, starts the relay once and reads the server's pid from a file there.
 * kill, stall and resume act through that pid. Queries go through pactl, and Recorder captures an
 * output's monitor with parec into a growing byte buffer.
 */
#include "AudioServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>

#include "platform/Speakers.h"

namespace testing {
namespace {

// Returns -1 when the script does not finish within 20 s or does not exit normally; otherwise it
// returns the script's exit code. The script's output is forwarded to the test's own.
int runScript(const QString& command, const QString& dir) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("sh"), {QStringLiteral(TONARIC_AUDIO_SERVER_SCRIPT), command, dir});
    if (!script.waitForFinished(20000)) return -1;
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}

}  // namespace

// The relay listens at dir/relay and forwards each connection to dir/native. PULSE_SERVER is set
// here, before any client in the process connects, so every later connection goes through the
// relay.
AudioServer::AudioServer()
    : relay_(dir_.filePath(QStringLiteral("relay")), dir_.filePath(QStringLiteral("native"))) {
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(dir_.filePath(QStringLiteral("relay"))));
}

AudioServer::~AudioServer() {
    kill();
}

// Fails when the script fails, the relay cannot start, the pid file is missing, or the pid is not
// positive.
bool AudioServer::start() {
    if (runScript(QStringLiteral("start"), dir_.path()) != 0) return false;
    // The relay outlives a server killed and started again, as the server's own socket would.
    if (!relaying_) relaying_ = relay_.start();
    if (!relaying_) return false;
    QFile pid(dir_.filePath(QStringLiteral("pid")));
    if (!pid.open(QIODevice::ReadOnly)) return false;
    // toLongLong gives 0 for text that is not a number, so a bad pid file makes start return
    // false.
    pid_ = pid.readAll().trimmed().toLongLong();
    return pid_ > 0;
}

void AudioServer::kill() {
    // Stops only a server that start recorded. Resetting pid_ makes a second kill, and the one in
    // the destructor, do nothing.
    if (pid_ > 0) runScript(QStringLiteral("stop"), dir_.path());
    pid_ = 0;
}

void AudioServer::stall() {
    // SIGSTOP freezes the process without closing its sockets, so clients wait without an answer
    // until resume sends SIGCONT.
    if (pid_ > 0) ::kill(pid_t(pid_), SIGSTOP);
}

void AudioServer::resume() {
    if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
}

QString AudioServer::pactl(const QStringList& arguments) const {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    // A timeout or a non-zero exit code gives an empty string, which callers see as no output.
    if (!process.waitForFinished(5000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

void AudioServer::removeOutput(const QString& output) {
    const QStringList modules =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")})
            .split(QLatin1Char('\n'));
    // Each line of the short module list is tab-separated, with the module index first. The
    // trailing space makes "speakers" match only that exact sink name and not a longer name that
    // starts with it.
    for (const QString& module : modules)
        if (module.contains(QStringLiteral("sink_name=") + output + QLatin1Char(' ')))
            pactl({QStringLiteral("unload-module"), module.section(QLatin1Char('\t'), 0, 0)});
}

// Counts each non-empty line of the sink-input list as one stream.
int AudioServer::streamsOpen() const {
    return int(pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size()) +
           platform::streamsHeldBySpeakers();
}

Recorder::Recorder(const QString& output) {
    // The raw stream format must match what lastMs and bestCorrelation assume: 16-bit
    // little-endian mono samples at 44100 Hz.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("--device=%1.monitor").arg(output), QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                  QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    // Recording has begun once the monitor's first samples arrive.
    started_ = parec_.waitForStarted(5000) && parec_.waitForReadyRead(5000);
}

Recorder::~Recorder() {
    parec_.kill();
    parec_.waitForFinished(5000);
}

// Takes 2 bytes per sample: 100 ms gives 100*44100/1000 = 4410 samples, which is 8820 bytes. When
// less has been recorded, right returns everything there is.
QByteArray Recorder::lastMs(int milliseconds) {
    recorded_ += parec_.readAllStandardOutput();
    return recorded_.right(qsizetype(milliseconds) * 44100 / 1000 * 2);
}

QByteArray Recorder::stop() {
    // Returns what was gathered by lastMs together with whatever parec wrote after that.
    parec_.terminate();
    parec_.waitForFinished(5000);
    return recorded_ + parec_.readAllStandardOutput();
}

}  // namespace testing
