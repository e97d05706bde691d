// end_of_program: the end of the program handed over while the audio thread is between its last look at its
// mailbox and its wait, on a connection with nothing more to say. The speakers still end at once, their
// thread with them, instead of waiting their whole time for a thread that was never stuck. Run it with an
// audio server of its own (audio_server.sh run); prints how long the end took, exit code 0 when it took less
// than kEndWithin, 1 when longer, 77 when the program's click cannot play.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "LoopGate.h"
#include "platform/Sound.h"
#include "support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

// Well below the half second the speakers wait for their thread at most.
constexpr std::chrono::milliseconds kEndWithin{250};
// How long the thread is held in the gap after the end is handed over.
constexpr std::chrono::milliseconds kGap{50};

Clock::time_point endAsked;

// Registered before the speakers exist, so it runs after they have ended.
void reportTheEnd() {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - endAsked);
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
    // The end comes while the thread is held; the thread goes on to its wait a little later.
    std::thread([] {
        std::this_thread::sleep_for(kGap);
        testing::LoopGate::open();
    }).detach();
    endAsked = Clock::now();
    return 0;
}
