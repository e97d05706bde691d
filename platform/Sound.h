#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <memory>

#include "platform/WavReader.h"

namespace platform {

// One sound of the catalogue, held in memory: its samples are read once, from the WAV file's bytes, and
// played from there, so the file is never opened again. Whether it is still playing is worked out from the
// moment it was started and the length of its samples: that answers without the event loop and without an
// audio device, so a wait on it cannot hang.
class Sound {
public:
    // No wait on a sound lasts longer than this, whatever length its file claims.
    static constexpr qint64 kLongestWaitMs = 3000;

    // The sound in the bytes of a WAV file, or nullptr when they are not one we play.
    static std::unique_ptr<Sound> fromWav(QByteArrayView file);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play();  // starts the sound again from its beginning; the caller goes on at once
    bool isPlaying() const;
    qint64 durationMs() const { return durationMs_; }
    const QByteArray& samples() const { return samples_; }
    const WavFormat& format() const { return format_; }

    // Blocks until the sound has finished, at most its own length and never longer than kLongestWaitMs;
    // returns at once when it is not playing.
    void waitUntilFinished() const;

private:
    Sound(const WavFormat& format, QByteArray samples);

    WavFormat format_;
    QByteArray samples_;
    qint64 durationMs_;
    QElapsedTimer started_;
};

// Where sounds and the system beep go: the speakers, or a counter in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(Sound& sound) = 0;
    virtual void beep() = 0;
};

void installSoundOutput(SoundOutput* output);  // nullptr restores the real output
void beep();

}  // namespace platform
