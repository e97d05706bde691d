#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <cstdint>

// Messages to a named group over IPv4 multicast UDP. The group's name is turned into a multicast address
// exactly as the collector program turns it, so both ends meet without any configuration. Every operation
// finishes before it returns; failures are only announced through Error, and nothing is ever read from the
// socket: incoming datagrams are dropped with it.
class EasyUDPSocket : public QObject {
    Q_OBJECT
public:
    EasyUDPSocket() = default;

    // Binds the local port (shared, so the collector or another copy of the program may hold it too), then
    // turns loopback on and sets the multicast time-to-live to 255. After a failed bind the socket stays
    // unbound and Register, SendMessageToGroup and Unregister do nothing.
    void Bind(int32_t port);
    // Joins, and later leaves, the group's address.
    void Register(const QString& group);
    void Unregister(const QString& group);
    // One datagram (CreatePacket) to the group's address at the bound port; whether it went out is not asked.
    void SendMessageToGroup(const QString& group, int32_t command, const QString& data);

    int32_t Port() const { return port_; }
    bool isBound() const { return bound_; }
    // Whether this computer's own members of a group, this socket included, get what it sends.
    bool SendToSelf();
    void setSendToSelf(bool on);
    // The multicast time-to-live of what the socket sends.
    int32_t RouterHops();

    // The group address of a name as dotted decimal text: the name itself when it is already a class-D
    // address, otherwise derived from a hash of the lower-cased name.
    QString HashGroupNameToIP(const QString& name) const;
    // The address that a hash of the name (already reduced modulo mHashBins) stands for.
    static QString addressOfHash(int32_t h);
    // Four decimal parts joined by dots, the first from 224 to 239 and the others up to 255; a part without
    // digits counts as 0.
    static bool IsClassDAddress(const QString& text);
    // The datagram: its whole length (8 + the data's UTF-8 bytes) and the command, both 32-bit big-endian,
    // then the data's bytes.
    static QByteArray CreatePacket(int32_t command, const QString& data);

    // The modulus of the group hash.
    const int32_t mHashBins = 16777216;

signals:
    // A failed bind, join or leave, with the platform's error code.
    void Error(int32_t code);

private:
    QHostAddress groupAddress(const QString& group) const;
    void raiseError() { emit Error(int32_t(socket_.error())); }

    QUdpSocket socket_;
    int32_t port_ = 0;
    bool bound_ = false;
};

// The collector group socket of the score report. It attaches nothing to Error, so every failure is silent.
class myEasyUDPSocket final : public EasyUDPSocket {};
