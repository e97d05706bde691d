#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The whole content of a regular file of at most maxBytes bytes. Whether the path names a regular file is
// decided on the opened file, and the open itself never waits: a FIFO, a device, a folder, a link loop, an
// unreadable file or one larger than maxBytes gives nullopt. No more than maxBytes + 1 bytes are ever read,
// so a file that never ends cannot grow memory.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace platform
