/*
 * Moves the finder to the position and, unless that is already a boundary, steps back; a missing
 * previous boundary (-1) becomes 0.
 */
#include "platform/TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace platform {

qsizetype lastBoundaryAtOrBefore(QTextBoundaryFinder& boundaries, qsizetype position) {
    boundaries.setPosition(position);
    if (boundaries.isAtBoundary()) return position;
    return std::max<qsizetype>(boundaries.toPreviousBoundary(), 0);
}

}  // namespace platform
