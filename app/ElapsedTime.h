#pragma once

#include <QString>
#include <cstdint>

// The elapsed time of a round as the program writes it: the seconds below a minute, from a minute on the
// whole minutes, a colon and the remaining seconds in two digits ("59", "1:00", "1:10").
inline QString elapsedTimeText(int32_t seconds) {
    if (seconds < 60)
        return QString::number(seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
