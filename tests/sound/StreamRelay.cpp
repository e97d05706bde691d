/*
 * Relays Unix-socket connections between the process's audio clients and the server socket, on one
 * background thread. For each accepted client it opens its own connection to the server and copies
 * bytes both ways with non-blocking sockets and poll. Client bytes are cut into whole packets so
 * that requests to make a playback stream can be held back. A request is held either for a set
 * time or until passHeldRequests. The hold setting and the pass and stop requests are shared with
 * the thread under a mutex, and an eventfd wakes the poll when they change. start must succeed
 * before anything is relayed, and the destructor stops and joins the thread.
 */
#include "StreamRelay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace testing {
namespace {

using Clock = std::chrono::steady_clock;

// The protocol's packets: a descriptor of five 32-bit big-endian words (the length of what follows, the
// channel, two offset words, flags), then the payload. Commands go on the control channel, their payload
// opening with the command as a tagged 32-bit value.
constexpr qsizetype kDescriptorSize = 20;
constexpr quint32 kControlChannel = 0xFFFFFFFF;
constexpr char kTagUnsigned32 = 'L';
constexpr quint32 kCreatePlaybackStream = 3;

// passOn hands over only whole packets, so the 20-byte descriptor is always there. The size check
// covers the tag byte and the 4-byte command after it.
bool makesAStream(const QByteArray& packet) {
    const char* bytes = packet.constData();
    return qFromBigEndian<quint32>(bytes + 4) == kControlChannel && packet.size() >= kDescriptorSize + 5 &&
           bytes[kDescriptorSize] == kTagUnsigned32 &&
           qFromBigEndian<quint32>(bytes + kDescriptorSize + 1) == kCreatePlaybackStream;
}

// A path too long for sun_path is cut, leaving its last byte as the zero from the zero-initialised
// struct.
sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy_n(name.constData(), std::min<size_t>(size_t(name.size()), sizeof address.sun_path - 1),
                address.sun_path);
    return address;
}

struct HeldRequest {
    // Held requests with nullopt are released only by passHeldRequests, and those with a time only
    // once it has passed.
    std::optional<Clock::time_point> until;  // nullopt: until all are passed on
    QByteArray packet;
};

// One client's connection and the relay's own to the server for it.
struct Connection {
    int client = -1;
    int server = -1;
    QByteArray fromClient;  // the start of a packet not yet whole
    // Bytes the socket did not take yet, written when poll next reports it writable.
    QByteArray toServer;
    QByteArray toClient;
    std::vector<HeldRequest> held;
    // Set when either end has gone. The connection is dropped at the end of the turn, and its
    // destructor closes both sockets.
    bool closed = false;

    ~Connection() {
        if (client >= 0) ::close(client);
        if (server >= 0) ::close(server);
    }
};

// Reads what there is; false when the other end has gone.
bool readInto(int socket, QByteArray& into) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(socket, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, got);
            continue;
        }
        // A return of 0 means the peer closed, so the result is false. EAGAIN means everything was
        // drained. On EINTR the reading stops early, and the next poll picks up the rest.
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// Writes what the socket takes now; false when the other end has gone.
bool writeFrom(int socket, QByteArray& from) {
    while (!from.isEmpty()) {
        const ssize_t written = ::send(socket, from.constData(), size_t(from.size()), MSG_NOSIGNAL);
        if (written < 0) return errno == EAGAIN || errno == EINTR;
        // A partial send removes only what was sent; on EAGAIN the rest waits for POLLOUT.
        from.remove(0, written);
    }
    return true;
}

}  // namespace

struct StreamRelay::State {
    QString socket;
    QString serverSocket;
    int listening = -1;
    int wakeUp = -1;
    std::thread thread;

    std::mutex mutex;  // guards what follows
    // 0 passes stream requests on at once, which is the default; nullopt holds them until
    // passHeldRequests.
    std::optional<std::chrono::milliseconds> holdFor{std::chrono::milliseconds(0)};
    // Taken and cleared by the thread once per turn.
    bool passAll = false;
    bool stopping = false;

    void wake() const {
        const std::uint64_t one = 1;
        // Writing to the eventfd makes it readable, which ends the thread's poll.
        [[maybe_unused]] const ssize_t written = ::write(wakeUp, &one, sizeof one);
    }

    void run() {
        std::vector<std::unique_ptr<Connection>> connections;
        for (;;) {
            // The first two slots are fixed. Each connection then adds two, client then server, so
            // connection i is at 2+2i and 3+2i below.
            std::vector<pollfd> watched{{wakeUp, POLLIN, 0}, {listening, POLLIN, 0}};
            std::optional<Clock::time_point> nextRelease;
            for (const auto& connection : connections) {
                watched.push_back(
                    {connection->client, short(POLLIN | (connection->toClient.isEmpty() ? 0 : POLLOUT)), 0});
                watched.push_back(
                    {connection->server, short(POLLIN | (connection->toServer.isEmpty() ? 0 : POLLOUT)), 0});
                // The earliest timed release sets the poll timeout; with none, poll waits with no
                // limit.
                for (const HeldRequest& request : connection->held)
                    if (request.until && (!nextRelease || *request.until < *nextRelease))
                        nextRelease = request.until;
            }
            // Rounding up keeps poll from returning just before the deadline and spinning: 2.3 ms
            // left gives 3. A deadline already past gives 0.
            const int timeoutMs =
                nextRelease
                    ? int(std::max<std::chrono::milliseconds::rep>(
                          0,
                          std::chrono::ceil<std::chrono::milliseconds>(*nextRelease - Clock::now()).count()))
                    : -1;
            // Any poll failure other than EINTR ends the thread.
            if (::poll(watched.data(), watched.size(), timeoutMs) < 0 && errno != EINTR) return;

            bool passAllNow = false;
            std::optional<std::chrono::milliseconds> hold;
            {
                const std::lock_guard lock(mutex);
                if (stopping) return;
                passAllNow = std::exchange(passAll, false);
                hold = holdFor;
            }
            if (watched[0].revents) {
                std::uint64_t count;
                // Reading resets the eventfd counter, so it does not wake the next poll too.
                [[maybe_unused]] const ssize_t got = ::read(wakeUp, &count, sizeof count);
            }
            if (watched[1].revents & POLLIN) accept(connections);

            const Clock::time_point now = Clock::now();
            for (size_t i = 0; i < connections.size(); ++i) {
                Connection& connection = *connections[i];
                // Connections accepted in this turn were not watched yet.
                const bool watchedNow = 2 + 2 * i + 1 < watched.size();
                if (watchedNow && (watched[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
                    connection.closed = !readInto(connection.client, connection.fromClient);
                if (watchedNow && (watched[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
                    connection.closed =
                        !readInto(connection.server, connection.toClient) || connection.closed;
                passOn(connection, hold, now);
                // Released requests go behind the packets passOn just queued. A request held this
                // long can therefore reach the server after later packets from the same client.
                std::erase_if(connection.held, [&connection, passAllNow, now](HeldRequest& request) {
                    if (!passAllNow && (!request.until || *request.until > now)) return false;
                    connection.toServer += request.packet;
                    return true;
                });
                // If the server write fails, the client write is skipped; the connection is
                // dropped either way.
                connection.closed = !writeFrom(connection.server, connection.toServer) ||
                                    !writeFrom(connection.client, connection.toClient) || connection.closed;
            }
            std::erase_if(connections, [](const auto& connection) { return connection->closed; });
        }
    }

    void accept(std::vector<std::unique_ptr<Connection>>& connections) const {
        auto connection = std::make_unique<Connection>();
        // On failure nothing is added; a pending client is tried again on the next turn it shows.
        connection->client = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection->client < 0) return;
        // A server that is not there turns the client away at once, as its own socket would.
        connection->server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(serverSocket);
        // Returning here destroys the Connection, which closes the client socket, so the client
        // sees the refusal at once.
        if (connection->server < 0 ||
            ::connect(connection->server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        ::fcntl(connection->server, F_SETFL, O_NONBLOCK);
        connections.push_back(std::move(connection));
    }

    // Whole packets from the client go on to the server, a request to make a stream after its hold.
    static void passOn(Connection& connection, std::optional<std::chrono::milliseconds> hold,
                       Clock::time_point now) {
        QByteArray& from = connection.fromClient;
        while (from.size() >= kDescriptorSize) {
            // A packet is the descriptor plus its length word: a length of 9 gives 29 bytes. With
            // only 25 buffered, the bytes stay until more arrive.
            const qsizetype size = kDescriptorSize + qsizetype(qFromBigEndian<quint32>(from.constData()));
            if (from.size() < size) return;
            const QByteArray packet = from.left(size);
            from.remove(0, size);
            // A non-zero hold gets a deadline of now plus the hold; nullopt gets none.
            if (makesAStream(packet) && hold != std::chrono::milliseconds(0))
                connection.held.push_back({hold ? std::optional(now + *hold) : std::nullopt, packet});
            else
                connection.toServer += packet;
        }
    }
};

// Only stores the paths; nothing is opened before start.
StreamRelay::StreamRelay(const QString& socket, const QString& serverSocket)
    : state_(std::make_unique<State>()) {
    state_->socket = socket;
    state_->serverSocket = serverSocket;
}

StreamRelay::~StreamRelay() {
    // The thread is joinable only after start succeeded. stopping is set under the lock, then wake
    // ends the poll so the thread sees it.
    if (state_->thread.joinable()) {
        {
            const std::lock_guard lock(state_->mutex);
            state_->stopping = true;
        }
        state_->wake();
        state_->thread.join();
    }
    if (state_->listening >= 0) ::close(state_->listening);
    if (state_->wakeUp >= 0) ::close(state_->wakeUp);
}

bool StreamRelay::start() {
    state_->wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    state_->listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (state_->wakeUp < 0 || state_->listening < 0) return false;
    const sockaddr_un address = addressOf(state_->socket);
    ::unlink(address.sun_path);
    if (::bind(state_->listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state_->listening, 16) != 0)
        return false;
    // The thread uses State through a raw pointer. This holds because the destructor joins the
    // thread before state_ is freed.
    state_->thread = std::thread(&State::run, state_.get());
    return true;
}

// Affects only requests cut out after this call; requests already held keep the release they were
// given.
void StreamRelay::holdNewStreams(std::optional<int> milliseconds) {
    const std::lock_guard lock(state_->mutex);
    state_->holdFor = milliseconds ? std::optional(std::chrono::milliseconds(*milliseconds)) : std::nullopt;
}

void StreamRelay::passHeldRequests() {
    {
        const std::lock_guard lock(state_->mutex);
        // Set before wake, so the woken thread finds it in its next turn even when its poll had no
        // timeout.
        state_->passAll = true;
    }
    state_->wake();
}

}  // namespace testing
