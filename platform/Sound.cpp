#include "platform/Sound.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class SpeakerOutput final : public SoundOutput {
public:
    void play(Sound& sound) override {
        QSoundEffect* effect = sound.effect();
        if (effect->status() == QSoundEffect::Loading) {
            // The first play may come before the file has loaded; start it as soon as it has.
            QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
                if (effect->status() == QSoundEffect::Ready)
                    effect->play();
            }, Qt::SingleShotConnection);
            return;
        }
        effect->stop();
        effect->play();
    }
    void beep() override { QApplication::beep(); }
};

SoundOutput*& installed() {
    static SoundOutput* output = nullptr;
    return output;
}

SoundOutput& output() {
    static SpeakerOutput speakers;
    return installed() ? *installed() : speakers;
}

}  // namespace

Sound::Sound(QString path, int durationMs) : path_(std::move(path)), durationMs_(durationMs) {}

Sound::~Sound() = default;

void Sound::play() {
    started_.start();
    output().play(*this);
}

bool Sound::isPlaying() const { return started_.isValid() && started_.elapsed() < durationMs_; }

void Sound::waitUntilFinished() const {
    if (!isPlaying())
        return;
    const qint64 left = durationMs_ - started_.elapsed();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

QSoundEffect* Sound::effect() {
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(path_));
    }
    return effect_.get();
}

void installSoundOutput(SoundOutput* output) { installed() = output; }

void beep() { output().beep(); }

}  // namespace platform
