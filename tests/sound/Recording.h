#pragma once

#include <QByteArray>

namespace testing {

// How closely a recording of an output holds a sound: the best correlation, over every place in the
// recording where the sound could start, between the sound's samples and the recorded ones (16-bit mono,
// little-endian). 1 is the sound exactly; a recording of silence or of another sound stays far below.
double bestCorrelation(const QByteArray& recording, const QByteArray& samples);

// What the tests take as "the sound was heard whole".
inline constexpr double kHeardWhole = 0.99;

}  // namespace testing
