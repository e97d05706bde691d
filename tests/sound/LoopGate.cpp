#include "LoopGate.h"

#include <dlfcn.h>
#include <pulse/mainloop.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/Speakers.h"

namespace {

std::mutex mutex;
std::condition_variable changed;
bool closed = false;
bool held = false;

}  // namespace

extern "C" int pa_mainloop_prepare(pa_mainloop* loop, int timeout) {
    using Prepare = int (*)(pa_mainloop*, int);
    static const auto libraryPrepare = reinterpret_cast<Prepare>(dlsym(RTLD_NEXT, "pa_mainloop_prepare"));
    {
        std::unique_lock lock(mutex);
        if (closed) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [] { return !held; });
        }
    }
    return libraryPrepare(loop, timeout);
}

namespace testing {
namespace {

// Whether the thread stopped at a wait within that time.
bool waitUntilHeld(int milliseconds) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return held; });
}

// Lets the thread go on to the wait it stopped at; it stops again at the next.
void step() {
    const std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
}

}  // namespace

bool LoopGate::holdAtAnIdleWaitAfter(const std::function<void()>& play) {
    {
        const std::lock_guard lock(mutex);
        closed = true;
    }
    play();
    // Until the play has a stream, each wait plays again: a server slow to make the stream on a busy machine
    // may have had the play dropped as late, and the thread would then wait with nothing to wake it. A play
    // that finds the first still on its way, or its stream still being made, makes no other stream.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool playing = false;
    for (;;) {
        if (!waitUntilHeld(5000)) break;
        const int streams = platform::streamsHeldBySpeakers();
        if (playing && streams == 0) return true;
        playing = playing || streams > 0;
        if (!playing) {
            if (std::chrono::steady_clock::now() >= giveUpAt) break;
            play();
        }
        step();
    }
    open();
    return false;
}

void LoopGate::open() {
    const std::lock_guard lock(mutex);
    closed = false;
    held = false;
    changed.notify_all();
}

}  // namespace testing
