#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QSoundEffect;

namespace platform {

// One sound of the catalogue. Whether it is still playing is worked out from the moment it was started and
// the length of its WAV data: the toolkit's own playing state only moves through the event loop, and not at
// all without an audio device, so a wait on it could hang.
class Sound {
public:
    Sound(QString path, int durationMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play();  // starts the sound again from its beginning; the caller goes on at once
    bool isPlaying() const;
    int durationMs() const { return durationMs_; }
    const QString& path() const { return path_; }

    // Blocks until the sound has finished, at most its own length; returns at once when it is not playing.
    void waitUntilFinished() const;

    QSoundEffect* effect();  // the real output's player, made on first use

private:
    QString path_;
    int durationMs_;
    QElapsedTimer started_;
    std::unique_ptr<QSoundEffect> effect_;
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
