#include "Recording.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace testing {
namespace {

std::vector<double> toSamples(const QByteArray& bytes) {
    std::vector<double> samples(size_t(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return samples;
}

// The correlation of the first `length` samples of the sound with the recording from `start` on.
double correlation(const std::vector<double>& heard, size_t start, const std::vector<double>& sound,
                   size_t length) {
    double product = 0, heardEnergy = 0, soundEnergy = 0;
    for (size_t i = 0; i < length; ++i) {
        product += sound[i] * heard[start + i];
        heardEnergy += heard[start + i] * heard[start + i];
        soundEnergy += sound[i] * sound[i];
    }
    return heardEnergy > 0 && soundEnergy > 0 ? product / std::sqrt(heardEnergy * soundEnergy) : 0;
}

}  // namespace

double bestCorrelation(const QByteArray& recording, const QByteArray& samples) {
    const std::vector<double> heard = toSamples(recording);
    const std::vector<double> sound = toSamples(samples);
    if (sound.empty() || heard.size() < sound.size()) return 0;
    // Where the sound's beginning matches best, the whole sound is compared: the places are found with its
    // first samples alone, which keeps a search through seconds of recording quick.
    const size_t prefix = std::min<size_t>(1024, sound.size());
    std::vector<std::pair<double, size_t>> places;
    for (size_t start = 0; start + sound.size() <= heard.size(); ++start)
        places.emplace_back(correlation(heard, start, sound, prefix), start);
    const size_t tried = std::min<size_t>(8, places.size());
    std::partial_sort(places.begin(), places.begin() + ptrdiff_t(tried), places.end(), std::greater<>());
    double best = 0;
    for (size_t i = 0; i < tried; ++i)
        best = std::max(best, correlation(heard, places[i].second, sound, sound.size()));
    return best;
}

}  // namespace testing
