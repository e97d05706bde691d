// end_of_program: the end of the program handed over while the audio thread is between its last look at its
// mailbox and its wait, on a connection with nothing more to say. The speakers still end at once, their
// thread with them, instead of waiting their whole time for a thread that was never stuck. Run it with an
// audio server of its own (audio_server.sh run); prints how long the speakers' end took, exit code 0 when it
// took less than kEndWithin, 1 when longer, 77 when the program's click cannot play.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "LoopGate.h"
#include "platform/Sound.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Halfway between a thread never woken, which the speakers wait for half a second and then leave behind, and
// a woken one, which ends a few milliseconds after the gap below.
constexpr std::chrono::milliseconds kEndWithin{275};
// How long the thread is held in the gap after the end is handed over.
constexpr std::chrono::milliseconds kGap{50};

std::optional<Clock::time_point> endAsked;

// Registered once the speakers exist, so it runs just before they end: the end is handed over while the
// thread is held, and the thread goes on to its wait a little later.
void handOverTheEnd() {
    endAsked = Clock::now();
    std::thread([] {
        std::this_thread::sleep_for(kGap);
        testing::LoopGate::open();
    }).detach();
}

// Registered before the speakers exist, so it runs after they have ended. Without a handed-over end (the
// program left early, skipped) there is nothing to report.
void reportTheEnd() {
    if (!endAsked) return;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *endAsked);
    std::printf("the speakers ended %lld ms after the end of the program\n",
                static_cast<long long>(took.count()));
    std::fflush(stdout);
    std::_Exit(took < kEndWithin ? 0 : 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    std::atexit(reportTheEnd);
    const QApplication application(argc, argv);
    const std::unique_ptr<platform::Sound> click =
        platform::Sound::fromWav(testing::realResource(QStringLiteral("ElectronicBleep.wav")));
    if (!click) return 77;
    click->play();  // connects
    std::this_thread::sleep_for(std::chrono::milliseconds(click->durationMs() + 300));
    if (!testing::LoopGate::holdAtAnIdleWaitAfter([&click] { click->play(); })) {
        std::printf("the audio thread never came to an idle wait\n");
        return 77;
    }
    std::atexit(handOverTheEnd);
    return 0;
}
