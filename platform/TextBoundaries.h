#pragma once

#include <QtGlobal>

class QTextBoundaryFinder;

namespace platform {

// The last place at or before `position` in the finder's text where the finder allows a cut: between two
// characters as the reader sees them (a letter and its accents are one), or where a line may break. 0 when
// there is none before it.
qsizetype lastBoundaryAtOrBefore(QTextBoundaryFinder& boundaries, qsizetype position);

}  // namespace platform
