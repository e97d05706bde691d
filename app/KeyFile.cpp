#include "app/KeyFile.h"

#include <QDir>
#include <QStringDecoder>

#include "platform/FileRead.h"

namespace {

// The line starting at pos, without its line end (CR, LF or CR LF); pos moves past the line end.
QByteArrayView takeLine(QByteArrayView bytes, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n')
        ++pos;
    const QByteArrayView line = bytes.sliced(start, pos - start);
    if (pos < bytes.size() && bytes[pos++] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
        ++pos;
    return line;
}

}  // namespace

KeyFile parseKeyFile(const QByteArray& bytes) {
    if (bytes.size() > kKeyFileReadLimit)  // a key file is a short text file
        return {};

    // Lines are split as bytes, so the first line may be in any encoding (a title saved by an older editor)
    // and whatever follows the second line is never looked at.
    qsizetype pos = 0;
    if (pos < bytes.size())
        takeLine(bytes, pos);  // the first line says nothing to the program
    if (pos >= bytes.size())
        return {};
    const QByteArrayView line = takeLine(bytes, pos);
    if (line.contains('\0'))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    KeyFile key;
    key.groupName = utf8.decode(line);
    if (utf8.hasError())
        return {};
    // Characters, not UTF-16 units: a character outside the Basic Multilingual Plane counts once.
    key.active = key.groupName.toUcs4().size() >= 5;
    return key;
}

KeyFile readKeyFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("ScoreCollectorKeyFile"));
    const std::optional<QByteArray> bytes = platform::readRegularFile(path, kKeyFileReadLimit);
    return bytes ? parseKeyFile(*bytes) : KeyFile{};
}
