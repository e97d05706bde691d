#pragma once

#include <QByteArray>
#include <optional>

namespace platform {

// The playing time of a PCM WAV file, read from its header, in whole milliseconds (rounded up).
// Anything that is not a well-formed PCM WAV gives nullopt.
std::optional<int> wavDurationMs(const QByteArray& data);

}  // namespace platform
