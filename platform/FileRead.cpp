/*
 * Opens files without waiting and reads them whole under a byte limit, through POSIX calls. open
 * checks the file on its descriptor and records its identity from fstat. readAll sizes its first
 * buffer from that identity, and read retries calls cut short by a signal. fileIdentity stats a
 * path without opening it, and identities compare field by field.
 */
#include "platform/FileRead.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

FileIdentity identityOf(const struct stat& info) {
    return {quint64(info.st_dev),        quint64(info.st_ino),         qint64(info.st_size),
            qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
            qint64(info.st_ctim.tv_nsec)};
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<RegularFile> RegularFile::open(const QString& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info {};
    // fstat on the descriptor judges the file actually opened, even if the path names another one
    // afterwards.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return RegularFile(descriptor, identityOf(info));
}

// The moved-from file gets -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), identity_(other.identity_) {}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

qint64 RegularFile::read(char* buffer, qint64 size) {
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size_t(size));
        // EINTR means the call was interrupted before reading anything, so it is tried again; any
        // other failure gives -1.
        if (got >= 0 || errno != EINTR) return got < 0 ? -1 : qint64(got);
    }
}

std::optional<QByteArray> RegularFile::readAll(qint64 maxBytes) {
    if (identity_.size > maxBytes) return std::nullopt;

    // The size seen at the open may change while we read; the read itself stops one byte past the limit.
    QByteArray bytes;
    // The extra byte shows growth past the limit: a 100-byte file with maxBytes 1000 gets 101
    // bytes, fills 100, and the next read returns 0 with no resize.
    bytes.resize(qsizetype(std::min<qint64>(identity_.size, maxBytes) + 1));
    qsizetype filled = 0;
    while (filled <= maxBytes) {
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(bytes.size()) * 2 + 4096)));
        const qint64 got = read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    // maxBytes + 1 bytes were read, so the file grew past the limit.
    if (filled > maxBytes)
        return std::nullopt;
    bytes.truncate(filled);
    return bytes;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    std::optional<RegularFile> file = RegularFile::open(path);
    return file ? file->readAll(maxBytes) : std::nullopt;
}

}  // namespace platform
