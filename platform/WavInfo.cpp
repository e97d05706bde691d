/*
 * Works out a WAV byte array's playing time by walking its RIFF chunks. The fmt chunk supplies the
 * byte rate, and the first data chunk after it turns its size into milliseconds. A data chunk
 * before any fmt, a malformed field or a chunk running past the end gives nullopt.
 */
#include "platform/WavInfo.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

uint32_t le32(const char* p) { return qFromLittleEndian<quint32>(p); }
uint16_t le16(const char* p) { return qFromLittleEndian<quint16>(p); }

}  // namespace

std::optional<int> wavDurationMs(const QByteArray& data) {
    const qsizetype size = data.size();
    if (size < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return std::nullopt;

    uint32_t byteRate = 0;
    bool haveFormat = false;
    // Walk the chunks; each step moves forward by at least 8 bytes, so the walk always ends.
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char* chunk = data.constData() + pos;
        const uint64_t chunkSize = le32(chunk + 4);
        const qsizetype body = pos + 8;
        if (chunk[0] == 'f' && chunk[1] == 'm' && chunk[2] == 't' && chunk[3] == ' ') {
            // Both the declared size and the bytes actually present must cover the 16 fields read
            // below, so no read passes the array's end.
            if (chunkSize < 16 || uint64_t(size - body) < 16)
                return std::nullopt;
            const char* fmt = data.constData() + body;
            const uint16_t format = le16(fmt);
            const uint16_t channels = le16(fmt + 2);
            const uint32_t sampleRate = le32(fmt + 4);
            const uint16_t bits = le16(fmt + 14);
            if (format != 1 || channels == 0 || sampleRate == 0 || (bits != 8 && bits != 16 && bits != 24))
                return std::nullopt;
            // Computed from the fields rather than read from the header's byte-rate field: 44100
            // Hz stereo 16-bit gives 176400 bytes a second.
            byteRate = sampleRate * channels * (bits / 8u);
            haveFormat = true;
        } else if (chunk[0] == 'd' && chunk[1] == 'a' && chunk[2] == 't' && chunk[3] == 'a') {
            if (!haveFormat || byteRate == 0)
                return std::nullopt;
            // A data chunk that claims more than the file holds plays only what is there.
            const uint64_t available = std::min<uint64_t>(chunkSize, uint64_t(size - body));
            // Rounds up: 176401 bytes at 176400 a second give (176401000 + 176399) / 176400 = 1001
            // ms.
            return int((available * 1000 + byteRate - 1) / byteRate);
        }
        // Chunk bodies are padded to an even length, so an odd size skips one byte more.
        const uint64_t next = uint64_t(body) + chunkSize + (chunkSize & 1);
        if (next > uint64_t(size))
            return std::nullopt;
        pos = qsizetype(next);
    }
    return std::nullopt;
}

}  // namespace platform
