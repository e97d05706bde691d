// heard RECORDING WAV: whether a recording of an output (raw 16-bit mono samples at 44.1 kHz, as
// audio_server.sh's outputs play them) holds the WAV file's sound whole. Prints how closely it does; exit
// code 0 when it does, 1 when it does not, 2 when a file cannot be read.
#include <QFile>
#include <cstdio>

#include "Recording.h"
#include "platform/Sound.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: heard RECORDING WAV\n");
        return 2;
    }
    QFile recording(QString::fromLocal8Bit(argv[1]));
    QFile wav(QString::fromLocal8Bit(argv[2]));
    if (!recording.open(QIODevice::ReadOnly) || !wav.open(QIODevice::ReadOnly)) return 2;
    const std::unique_ptr<platform::Sound> sound = platform::Sound::fromWav(wav.readAll());
    if (!sound) return 2;
    const double likeness = testing::bestCorrelation(recording.readAll(), sound->samples());
    std::printf("the recording matches %s at %.4f (whole: %.2f or more)\n", argv[2], likeness,
                testing::kHeardWhole);
    return likeness >= testing::kHeardWhole ? 0 : 1;
}
