/*
 * Sounds go to the installed SoundOutput, or to the speakers when none is installed. A Sound keeps
 * only the WAV's sample bytes and when play() last started it; isPlaying and waitUntilFinished
 * compare that elapsed time with the samples' duration.
 */
#include "platform/Sound.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Speakers.h"

namespace platform {
namespace {

SoundOutput*& installed() {
    static SoundOutput* output = nullptr;
    return output;
}

// Looked up at each call, so installSoundOutput takes effect from the next play or beep.
SoundOutput& output() { return installed() ? *installed() : speakers(); }

}  // namespace

std::unique_ptr<Sound> Sound::fromWav(QByteArrayView file) {
    const std::optional<WavSamples> found = findWavSamples(file, file.size());
    if (!found) return nullptr;
    return std::unique_ptr<Sound>(
        new Sound(found->format, file.sliced(found->dataOffset, found->dataSize).toByteArray()));
}

Sound::Sound(const WavFormat& format, QByteArray samples)
    : format_(format), samples_(std::move(samples)), durationMs_(format.durationMs(samples_.size())) {}

void Sound::play() {
    started_.start();
    output().play(*this);
}

// A sound never played has an invalid timer, so it is not playing.
bool Sound::isPlaying() const { return started_.isValid() && started_.elapsed() < durationMs_; }

void Sound::waitUntilFinished() const {
    if (!isPlaying()) return;
    const qint64 left = std::min(durationMs_ - started_.elapsed(), kLongestWaitMs);
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

void installSoundOutput(SoundOutput* output) { installed() = output; }

void beep() { output().beep(); }

}  // namespace platform
