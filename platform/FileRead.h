#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// What tells one content of a file on disk from another: a file that is rewritten, or replaced by another
// under its name, differs in at least one of these (the times count to the nanosecond). The modification
// time alone is not enough: a restore tool, `touch -d` or a copy that keeps times sets it back, so a file
// mended in place with the same size could look unchanged. The change time moves with every write and no
// tool can set it back.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file the path names now, links followed; nullopt when there is none.
std::optional<FileIdentity> fileIdentity(const QString& path);

// A regular file opened for reading. Whether the path names a regular file is decided on the opened file,
// and the open itself never waits: a FIFO, a device, a folder, a link loop or an unreadable file is none.
class RegularFile {
public:
    static std::optional<RegularFile> open(const QString& path);
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    ~RegularFile();

    // The file's identity when it was opened.
    const FileIdentity& identity() const { return identity_; }
    // Reads at most `size` bytes into `buffer`: how many it read, 0 at the end of the file, -1 on an error.
    qint64 read(char* buffer, qint64 size);
    // The rest of the file when it holds at most maxBytes bytes, else nullopt. A file whose size says more
    // is not read at all, and no more than maxBytes + 1 bytes are ever read, so a file that grows while it
    // is read, or never ends, cannot grow memory.
    std::optional<QByteArray> readAll(qint64 maxBytes);

private:
    RegularFile(int descriptor, const FileIdentity& identity)
        : descriptor_(descriptor), identity_(identity) {}

    int descriptor_;
    FileIdentity identity_;
};

// The whole content of a regular file of at most maxBytes bytes (RegularFile::open, then readAll); nullopt
// for anything else.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace platform
