#pragma once

#include <QByteArrayView>
#include <QtEndian>

namespace platform {

// A little-endian field of a file's bytes (the WAV and BMP headers store their numbers so). The caller has
// checked that the field lies inside the bytes; debug builds assert it.
template <class T>
T readLittleEndian(QByteArrayView bytes, qsizetype at) {
    Q_ASSERT(at >= 0 && at <= bytes.size() - qsizetype(sizeof(T)));
    return qFromLittleEndian<T>(bytes.data() + at);
}

}  // namespace platform
