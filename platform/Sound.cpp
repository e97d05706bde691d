#include "platform/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

// One sound's stream to the audio server. Each start hands the server the whole sound at once, so it plays
// to its end even while the program waits without handling events (Quit's wait for the click). The sink is
// made once per sound and kept: a replay only opens a new stream on it.
class SpeakerPlayer {
public:
    SpeakerPlayer(const QAudioDevice& device, const Sound& sound)
        : sound_(sound), sink_(device, sound.audioFormat()) {
        closeStream_.setSingleShot(true);
        QObject::connect(&closeStream_, &QTimer::timeout, &sink_, &QAudioSink::stop);
    }

    void start() {
        // Starting again ends the stream of a play still running, so a replay begins at the beginning.
        QIODevice* stream = sink_.start();
        if (!stream) return;
        stream->write(sound_.samples());
        // The server holds a new stream back until its prebuffer is full, which a sound shorter than the
        // prebuffer never does; resuming a stream asks the server to start it at once.
        sink_.suspend();
        sink_.resume();
        // Once the sound and the server's buffers are through, the stream is closed: a quiet sound holds
        // no stream open and no timer of the sink's running. At most 4 GiB of samples at no fewer than
        // 8000 bytes a second: the time fits an int.
        closeStream_.start(int(sound_.durationMs() + kServerLatencyMs));
    }

private:
    static constexpr qint64 kServerLatencyMs = 1000;

    const Sound& sound_;  // owns this player
    QAudioSink sink_;
    QTimer closeStream_;
};

// The speakers: sounds go to the default audio output. Without one, or when it cannot play a sound's
// format, the sound stays silent; the program goes on as with sound.
class SpeakerOutput final : public SoundOutput {
public:
    void play(Sound& sound) override {
        if (!sound.speaker_) {
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            if (device.isNull() || !device.isFormatSupported(sound.audioFormat())) return;
            sound.speaker_ = std::make_unique<SpeakerPlayer>(device, sound);
        }
        sound.speaker_->start();
    }
    void beep() override { QApplication::beep(); }
};

namespace {

SoundOutput*& installed() {
    static SoundOutput* output = nullptr;
    return output;
}

SoundOutput& output() {
    static SpeakerOutput speakers;
    return installed() ? *installed() : speakers;
}

}  // namespace

std::unique_ptr<Sound> Sound::fromWav(QString path, QByteArrayView file) {
    const std::optional<WavSamples> found = findWavSamples(file, file.size());
    if (!found) return nullptr;
    return std::unique_ptr<Sound>(new Sound(std::move(path), found->format,
                                            file.sliced(found->dataOffset, found->dataSize).toByteArray()));
}

Sound::Sound(QString path, const WavFormat& format, QByteArray samples)
    : path_(std::move(path)),
      format_(format),
      samples_(std::move(samples)),
      durationMs_(format.durationMs(samples_.size())) {}

Sound::~Sound() = default;

void Sound::play() {
    started_.start();
    output().play(*this);
}

bool Sound::isPlaying() const { return started_.isValid() && started_.elapsed() < durationMs_; }

QAudioFormat Sound::audioFormat() const {
    QAudioFormat format;
    format.setSampleRate(format_.sampleRate);
    format.setChannelCount(format_.channels);
    format.setSampleFormat(format_.bytesPerSample == 1 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

void Sound::waitUntilFinished() const {
    if (!isPlaying()) return;
    const qint64 left = std::min(durationMs_ - started_.elapsed(), kLongestWaitMs);
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

void installSoundOutput(SoundOutput* output) { installed() = output; }

void beep() { output().beep(); }

}  // namespace platform
