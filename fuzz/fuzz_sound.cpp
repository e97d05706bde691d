// libFuzzer target: the sound path from a file's bytes to a sound ready for the speakers, everything short
// of the audio device. A sound that is made must hold exactly the samples the reader found, hand the
// speakers a format that fits them, know its length and play (to an output that only counts).
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Sound.h"
#include "platform/WavReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

class CountingOutput final : public platform::SoundOutput {
public:
    void play(platform::Sound&) override { ++plays; }
    void beep() override {}
    int plays = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CountingOutput output;
    platform::installSoundOutput(&output);
    const QByteArrayView file(data, qsizetype(size));
    const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(file);
    const std::optional<platform::WavSamples> found = platform::findWavSamples(file, file.size());
    check(bool(sound) == bool(found));
    if (!sound) return 0;

    check(sound->samples() == file.sliced(found->dataOffset, found->dataSize));
    const platform::WavFormat& format = sound->format();
    check(format.sampleRate == found->format.sampleRate &&
          format.bytesPerFrame() == found->format.bytesPerFrame());
    check(sound->samples().size() % format.bytesPerFrame() == 0);
    // The samples' length reckoned apart, in microseconds rounded down, within a millisecond.
    const qint64 ms = sound->durationMs();
    const qint64 microseconds =
        sound->samples().size() / format.bytesPerFrame() * 1000000 / format.sampleRate;
    check(ms >= 1 && microseconds <= ms * 1000 && microseconds > (ms - 1) * 1000 - 1);

    check(!sound->isPlaying());
    const int before = output.plays;
    sound->play();
    check(output.plays == before + 1);
    return 0;
}
