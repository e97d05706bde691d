#include "app/KeyFile.h"

#include <QByteArray>
#include <QDir>
#include <QStringDecoder>
#include <optional>

#include "platform/FileRead.h"

namespace {

// Where the reading stands: in the first line, just past a CR that ended it (an LF may follow), or in the
// second line.
enum class Place { FirstLine, AfterFirstLineCr, SecondLine };

qsizetype lineEndIn(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    return -1;
}

// The group name from the second line's bytes; nullopt when they are no text for one.
std::optional<KeyFile> groupFrom(const QByteArray& line) {
    if (line.contains('\0')) return std::nullopt;
    // The line is kept exactly as read: a byte-order mark at its start is a character of it, not dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    KeyFile key;
    key.groupName = utf8.decode(line);
    if (utf8.hasError()) return std::nullopt;
    // Characters, not UTF-16 units: a character outside the Basic Multilingual Plane counts once.
    key.active = key.groupName.toUcs4().size() >= 5;
    return key;
}

}  // namespace

KeyFile readKeyFile(const KeyFileSource& source) {
    // Lines are split as bytes, so the first line may be in any encoding (a title saved by an older editor)
    // and be of any length; only the second line is kept.
    char buffer[4096];
    Place place = Place::FirstLine;
    QByteArray line;
    for (;;) {
        const qint64 got = source(buffer, qint64(sizeof buffer));
        if (got < 0) return {};
        if (got == 0) break;  // the end of the file ends the second line too
        QByteArrayView rest(buffer, qsizetype(got));
        if (place == Place::FirstLine) {
            const qsizetype end = lineEndIn(rest);
            if (end < 0) continue;
            place = rest[end] == '\r' ? Place::AfterFirstLineCr : Place::SecondLine;
            rest = rest.sliced(end + 1);
        }
        if (place == Place::AfterFirstLineCr && !rest.isEmpty()) {
            if (rest.front() == '\n') rest = rest.sliced(1);
            place = Place::SecondLine;
        }
        if (place == Place::SecondLine) {
            const qsizetype end = lineEndIn(rest);
            const QByteArrayView part = end < 0 ? rest : rest.first(end);
            if (line.size() + part.size() > kKeyFileLineLimit) return {};
            line.append(part);
            if (end >= 0) break;  // nothing after the second line is read
        }
    }
    if (place != Place::SecondLine) return {};  // the file has no second line
    return groupFrom(line).value_or(KeyFile{});
}

KeyFile readKeyFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("ScoreCollectorKeyFile"));
    std::optional<platform::RegularFile> file = platform::RegularFile::open(path);
    if (!file) return {};
    return readKeyFile([&file](char* buffer, qint64 size) { return file->read(buffer, size); });
}
