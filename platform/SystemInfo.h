#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The system version as the Gestalt selector "sysv" gives it, in BCD (0x1070 is 10.7.0).
// On macOS it is built from the running version; elsewhere it cannot be read and no check is made.
std::optional<int32_t> systemVersion();
void setSystemVersionForTesting(std::function<std::optional<int32_t>()> source);

// "Now" for the results windows' date line; tests fix it.
QDateTime now();
void setNowForTesting(std::optional<QDateTime> fixed);

}  // namespace platform
