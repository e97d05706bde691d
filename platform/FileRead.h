#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A regular file opened for reading. Whether the path names a regular file is decided on the opened file,
// and the open itself never waits: a FIFO, a device, a folder, a link loop or an unreadable file is none.
class RegularFile {
public:
    static std::optional<RegularFile> open(const QString& path);
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    ~RegularFile();

    // Reads at most `size` bytes into `buffer`: how many it read, 0 at the end of the file, -1 on an error.
    qint64 read(char* buffer, qint64 size);
    // The rest of the file when it holds at most maxBytes bytes, else nullopt. A file whose size says more
    // is not read at all, and no more than maxBytes + 1 bytes are ever read, so a file that grows while it
    // is read, or never ends, cannot grow memory.
    std::optional<QByteArray> readAll(qint64 maxBytes);

private:
    RegularFile(int descriptor, qint64 size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    qint64 size_;  // as it was when the file was opened
};

// The whole content of a regular file of at most maxBytes bytes (RegularFile::open, then readAll); nullopt
// for anything else.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace platform
