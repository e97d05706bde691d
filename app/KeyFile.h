#pragma once

#include <QString>
#include <functional>

// The optional key file "ScoreCollectorKeyFile" beside the program: its first line is ignored, its second
// names the collector group, and score reporting is on when that name has at least 5 characters.
struct KeyFile {
    bool active = false;
    QString groupName;
};

// The longest second line that is read, far longer than any group name; a longer one leaves reporting off.
inline constexpr qsizetype kKeyFileLineLimit = 64 * 1024;

// Where the key file's bytes come from, as they come: fills the buffer with at most `size` bytes and says
// how many, 0 at the end of the file, -1 on an error.
using KeyFileSource = std::function<qint64(char* buffer, qint64 size)>;

// Takes the group name from the second line; lines end at CR, LF or CR LF. The first line passes through a
// small buffer unlooked-at, whatever its length and its bytes, and reading stops at the end of the second,
// so nothing past it is read. The group name keeps its spaces, and a byte-order mark that starts it. A second
// line longer than kKeyFileLineLimit or with a NUL byte or invalid UTF-8, or an error while reading, is no
// key file: reporting stays off.
KeyFile readKeyFile(const KeyFileSource& source);

// Looks for the key file in the given folder. A missing file, a folder of that name or an unreadable file
// leaves reporting off.
KeyFile readKeyFile(const QString& folder);
