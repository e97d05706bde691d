#include "app/KeyFile.h"

#include <QDir>
#include <QStringDecoder>

#include "platform/FileRead.h"

namespace {

// The line starting at pos, without its line end (CR, LF or CR LF); pos moves past the line end.
QString takeLine(const QString& text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] != u'\r' && text[pos] != u'\n')
        ++pos;
    const QString line = text.mid(start, pos - start);
    if (pos < text.size() && text[pos++] == u'\r' && pos < text.size() && text[pos] == u'\n')
        ++pos;
    return line;
}

}  // namespace

KeyFile parseKeyFile(const QByteArray& bytes) {
    // The key file is a short text file; anything else (a large file, binary data) leaves reporting off.
    if (bytes.size() > kKeyFileReadLimit || bytes.contains('\0'))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {};

    KeyFile key;
    qsizetype pos = 0;
    if (pos < text.size())
        takeLine(text, pos);  // the first line says nothing to the program
    if (pos < text.size())
        key.groupName = takeLine(text, pos);
    key.active = key.groupName.size() >= 5;
    return key;
}

KeyFile readKeyFile(const QString& folder) {
    const std::optional<QByteArray> bytes =
        platform::readRegularFile(QDir(folder).filePath(QStringLiteral("ScoreCollectorKeyFile")), kKeyFileReadLimit);
    return bytes ? parseKeyFile(*bytes) : KeyFile{};
}
