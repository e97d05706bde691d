#pragma once

#include <QByteArray>
#include <QString>

// The optional key file "ScoreCollectorKeyFile" beside the program: its first line is ignored, its second
// names the collector group, and score reporting is on when that name has at least 5 characters.
struct KeyFile {
    bool active = false;
    QString groupName;
};

inline constexpr qint64 kKeyFileReadLimit = 4096;

// Takes the group name from the second line of the key file's bytes; lines end at CR, LF or CR LF. The first
// line is skipped unread and nothing after the second is read. The group name keeps its spaces. More than
// kKeyFileReadLimit bytes, or a second line with a NUL byte or invalid UTF-8, is no key file: reporting stays
// off.
KeyFile parseKeyFile(const QByteArray& bytes);

// Looks for the key file in the given folder. A missing file, a folder of that name or an unreadable file
// leaves reporting off.
KeyFile readKeyFile(const QString& folder);
