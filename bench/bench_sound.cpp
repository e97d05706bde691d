// Sounds: the time a play keeps the window thread, and the delay from a play to its first samples on the
// output, seen on the output's monitor. Runs against an audio server of its own: start it through
// tests/sound/audio_server.sh run, which sets PULSE_SERVER (bench/run.sh does).
//
//   bench_sound [plays]
#include <QApplication>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

bool holdsSound(const QByteArray& samples) {
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2)
        if (qFromLittleEndian<qint16>(samples.constData() + i) != 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int plays = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    mGlobals::bSoundOn = true;
    platform::Sound* click = ElectronicBleep();
    if (!click) {
        std::printf("sound_missing 1\n");
        return 1;
    }

    // The monitor of the default output, in small pieces, each timed as it arrives.
    QProcess monitor;
    monitor.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=2")});
    if (!monitor.waitForStarted(5000) || !monitor.waitForReadyRead(5000)) {
        std::printf("sound_monitor_missing 1\n");
        return 1;
    }
    // Reads the monitor until it holds sound or the time is up; the moment the sound arrived, if it did.
    const auto waitForSound = [&monitor](Clock::time_point until) -> std::optional<Clock::time_point> {
        while (Clock::now() < until) {
            monitor.waitForReadyRead(5);
            if (holdsSound(monitor.readAllStandardOutput())) return Clock::now();
        }
        return std::nullopt;
    };
    const auto quietFor = [&monitor](std::chrono::milliseconds time) {
        const Clock::time_point until = Clock::now() + time;
        while (Clock::now() < until) {
            monitor.waitForReadyRead(5);
            monitor.readAllStandardOutput();
        }
    };

    ResourceCatalogue::playSound(click);  // the first play connects to the server
    quietFor(std::chrono::milliseconds(500));

    std::vector<double> playTimes, delays;
    int unheard = 0;
    for (int i = 0; i < plays; ++i) {
        quietFor(std::chrono::milliseconds(20));
        const Clock::time_point asked = Clock::now();
        ResourceCatalogue::playSound(click);
        playTimes.push_back(milliseconds(Clock::now() - asked));
        if (const auto heard = waitForSound(asked + std::chrono::seconds(1)))
            delays.push_back(milliseconds(*heard - asked));
        else
            ++unheard;
        quietFor(std::chrono::milliseconds(click->durationMs() + 100));
    }
    std::printf("sound_play_median_ms %.4f\n", percentile(playTimes, 0.5));
    std::printf("sound_play_p95_ms %.4f\n", percentile(playTimes, 0.95));
    if (!delays.empty()) {
        std::printf("sound_first_samples_median_ms %.2f\n", percentile(delays, 0.5));
        std::printf("sound_first_samples_p95_ms %.2f\n", percentile(delays, 0.95));
    }
    std::printf("sound_plays_unheard %d\n", unheard);
    monitor.kill();
    monitor.waitForFinished();
    ResourceCatalogue::releaseSoundsAndTexts();  // as the program does at its end
    return 0;
}
