#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace testing {

// Stands between the test process and its audio server, on a socket of its own, and passes everything on
// both ways, except that it can hold back requests to make a playback stream before the server sees them: a
// server slow to make streams (PipeWire waiting for its session manager to link one, an output waking from
// its idle suspend), or one that loses a stream and never makes it. Works alike for every server that speaks
// the PulseAudio protocol.
class StreamRelay {
public:
    StreamRelay(const QString& socket, const QString& serverSocket);
    ~StreamRelay();
    StreamRelay(const StreamRelay&) = delete;
    StreamRelay& operator=(const StreamRelay&) = delete;

    bool start();  // false when its socket cannot be made
    // Requests to make a stream that arrive from now on reach the server this much later; nullopt: only
    // when passHeldRequests() is called. 0 passes them on at once again.
    void holdNewStreams(std::optional<int> milliseconds);
    void passHeldRequests();  // every request still held goes on to the server now

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace testing
