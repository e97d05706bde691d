#include "results/EasyUDPSocket.h"

#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace {

// Reads the text as a class-D address: the address when it is one, nothing otherwise. A part's value stops
// growing once it is too large for any part, so no number of digits can overflow it.
std::optional<quint32> readClassDAddress(const QString& text) {
    quint32 address = 0;
    int dots = 0;
    int part = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            part = std::min(part * 10 + (c.unicode() - u'0'), 256);
            continue;
        }
        if (c != u'.') return std::nullopt;
        const bool inRange = dots == 0 ? (part >= 224 && part <= 239) : part <= 255;
        if (!inRange || dots == 3) return std::nullopt;
        address = address << 8 | quint32(part);
        ++dots;
        part = 0;
    }
    if (dots != 3 || part > 255) return std::nullopt;
    return address << 8 | quint32(part);
}

}  // namespace

void EasyUDPSocket::Bind(int32_t port) {
    port_ = port;
    bound_ = socket_.bind(QHostAddress::AnyIPv4, quint16(port),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (!bound_) raiseError();
    setSendToSelf(true);
    socket_.setSocketOption(QAbstractSocket::MulticastTtlOption, 255);
}

bool EasyUDPSocket::SendToSelf() {
    return socket_.socketOption(QAbstractSocket::MulticastLoopbackOption).toInt() != 0;
}

void EasyUDPSocket::setSendToSelf(bool on) {
    socket_.setSocketOption(QAbstractSocket::MulticastLoopbackOption, on ? 1 : 0);
}

int32_t EasyUDPSocket::RouterHops() {
    return socket_.socketOption(QAbstractSocket::MulticastTtlOption).toInt();
}

void EasyUDPSocket::Register(const QString& group) {
    if (bound_ && !socket_.joinMulticastGroup(groupAddress(group))) raiseError();
}

void EasyUDPSocket::Unregister(const QString& group) {
    if (bound_ && !socket_.leaveMulticastGroup(groupAddress(group))) raiseError();
}

void EasyUDPSocket::SendMessageToGroup(const QString& group, int32_t command, const QString& data) {
    if (bound_) socket_.writeDatagram(CreatePacket(command, data), groupAddress(group), quint16(port_));
}

QString EasyUDPSocket::HashGroupNameToIP(const QString& name) const {
    if (IsClassDAddress(name)) return name;
    // h = h * 31 + u over the positions 0 to n. Position 0 stands before the first character and adds the
    // code 0, which leaves h at 0, as the collector program has it. Unsigned arithmetic gives the wrap-around
    // on 32 bits without overflow; the conversion back reads those bits as a signed number.
    quint32 h = 0;
    for (const char32_t u : name.toLower().toUcs4()) h = h * 31u + u;
    // The remainder keeps the sign of h.
    return addressOfHash(int32_t(h) % mHashBins);
}

QString EasyUDPSocket::addressOfHash(int32_t h) {
    const quint32 bits = quint32(h);
    const quint32 b0 = bits & 0xFF;
    const quint32 b1 = (bits >> 8) & 0xFF;
    const quint32 b2 = (bits >> 16) & 0xFF;
    const quint32 b3 = bits >> 24;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(224 + (b3 + b1) % 16)
        .arg((b2 + b1) % 256)
        .arg((b0 + b1) % 256)
        .arg((2 * b0) % 256);
}

bool EasyUDPSocket::IsClassDAddress(const QString& text) {
    return readClassDAddress(text).has_value();
}

QByteArray EasyUDPSocket::CreatePacket(int32_t command, const QString& data) {
    const QByteArray bytes = data.toUtf8();
    QByteArray packet(8, '\0');
    qToBigEndian<qint32>(qint32(8 + bytes.size()), packet.data());
    qToBigEndian<qint32>(command, packet.data() + 4);
    return packet + bytes;
}

QHostAddress EasyUDPSocket::groupAddress(const QString& group) const {
    // The dotted text is read as decimal here rather than by the platform's parser, which takes a leading 0
    // as octal and would turn a class-D name such as 0224.1.1.1 into an ordinary host address.
    // HashGroupNameToIP gives a class-D address for every name, so the reading always succeeds.
    return QHostAddress(*readClassDAddress(HashGroupNameToIP(group)));
}
