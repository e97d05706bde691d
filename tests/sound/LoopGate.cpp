#include "LoopGate.h"

#include <dlfcn.h>
#include <pulse/mainloop.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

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

void LoopGate::close() {
    const std::lock_guard lock(mutex);
    closed = true;
}

bool LoopGate::waitUntilHeld(int milliseconds) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return held; });
}

void LoopGate::step() {
    const std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
}

void LoopGate::open() {
    const std::lock_guard lock(mutex);
    closed = false;
    held = false;
    changed.notify_all();
}

}  // namespace testing
