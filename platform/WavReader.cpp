#include "platform/WavReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/LittleEndian.h"

namespace platform {
namespace {

constexpr std::array<uint32_t, 7> kSampleRates{8000, 11025, 16000, 22050, 32000, 44100, 48000};
constexpr uint16_t kPcm = 1;
constexpr qsizetype kFormatFieldsSize = 16;

// Many recording and editing tools write every WAV in the extensible layout, plain PCM included: the tag
// 0xFFFE, the size of an extension (at least 22 bytes) and the extension: the valid bits of a sample, a
// channel mask and the sub-format, whose GUID says what the samples are.
constexpr uint16_t kExtensible = 0xFFFE;
constexpr qsizetype kExtensionSizeAt = 16;
constexpr qsizetype kExtensionAt = 18;  // the valid bits come first
constexpr qsizetype kSubFormatAt = 24;
constexpr qsizetype kExtensionSize = 22;
constexpr qsizetype kExtensibleFormatSize = kSubFormatAt + 16;
// PCM: 00000001-0000-0010-8000-00aa00389b71, its first three fields stored little-endian.
constexpr QByteArrayView kPcmSubFormat =
    QByteArrayView("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);

// Whether the format chunk (`fields`, all of it that the file holds) says its samples are PCM: by its tag,
// or by a whole extension naming the PCM sub-format with every bit of each sample valid. The channel mask
// says which speakers the channels are meant for; mono and stereo play alike whatever it says.
bool isPcm(QByteArrayView fields, uint16_t bits) {
    const uint16_t tag = readLittleEndian<quint16>(fields, 0);
    if (tag == kPcm) return true;
    if (tag != kExtensible || fields.size() < kExtensibleFormatSize) return false;
    const qsizetype extensionSize = readLittleEndian<quint16>(fields, kExtensionSizeAt);
    return extensionSize >= kExtensionSize && kExtensionAt + extensionSize <= fields.size() &&
           readLittleEndian<quint16>(fields, kExtensionAt) == bits &&
           fields.sliced(kSubFormatAt, kPcmSubFormat.size()) == kPcmSubFormat;
}

// The format chunk's fields, when they describe samples we play and agree with each other.
std::optional<WavFormat> readFormat(QByteArrayView fields) {
    const uint16_t channels = readLittleEndian<quint16>(fields, 2);
    const uint32_t sampleRate = readLittleEndian<quint32>(fields, 4);
    const uint32_t byteRate = readLittleEndian<quint32>(fields, 8);
    const uint16_t blockAlign = readLittleEndian<quint16>(fields, 12);
    const uint16_t bits = readLittleEndian<quint16>(fields, 14);
    if (!isPcm(fields, bits) || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
        std::find(kSampleRates.begin(), kSampleRates.end(), sampleRate) == kSampleRates.end())
        return std::nullopt;
    const WavFormat format{int(sampleRate), channels, bits / 8};
    if (blockAlign != format.bytesPerFrame() || byteRate != sampleRate * uint32_t(blockAlign))
        return std::nullopt;
    return format;
}

}  // namespace

qint64 WavFormat::durationMs(qint64 bytes) const {
    if (bytes <= 0) return 0;
    // Whole seconds and the rest apart: at the rates we play no product can overflow, whatever the count.
    const qint64 frames = bytes / bytesPerFrame();
    const qint64 rest = frames % sampleRate;
    return frames / sampleRate * 1000 + (rest * 1000 + sampleRate - 1) / sampleRate;
}

std::optional<WavSamples> findWavSamples(QByteArrayView head, qint64 fileSize) {
    const qsizetype size = head.size();
    if (size < 12 || fileSize < size || !head.startsWith("RIFF") || head.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<WavFormat> format;
    // Walk the chunks; each step moves forward by at least 8 bytes, so the walk always ends.
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const QByteArrayView id = head.sliced(pos, 4);
        const qint64 chunkSize = readLittleEndian<quint32>(head, pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            if (format || chunkSize < kFormatFieldsSize || body + kFormatFieldsSize > size)
                return std::nullopt;
            format = readFormat(head.sliced(body, std::min(chunkSize, size - body)));
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return std::nullopt;
            // A data chunk that claims more than the file holds plays only what is there.
            qint64 dataSize = std::min(chunkSize, fileSize - body);
            dataSize -= dataSize % format->bytesPerFrame();
            if (dataSize <= 0) return std::nullopt;
            return WavSamples{*format, body, dataSize};
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

}  // namespace platform
