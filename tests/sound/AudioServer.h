#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "StreamRelay.h"

namespace testing {

// A private audio server for one test process (audio_server.sh; TONARIC_AUDIO_SERVER says which server): two
// null outputs, "speakers" (the default) and "headphones". The process's sounds go to it while it lives,
// through a relay that can make the server slow to make streams.
class AudioServer {
public:
    AudioServer();
    ~AudioServer();
    bool start();  // false when no server can be started here
    void kill();   // gone at once, as when it crashes
    void stall();  // stops answering, as a server that hangs
    void resume();
    QString pactl(const QStringList& arguments) const;  // its standard output; empty on failure
    void removeOutput(const QString& output);           // as when headphones are unplugged
    StreamRelay& relay() { return relay_; }
    // Streams playing to any of its outputs, and those the speakers still hold, which the server may not
    // know of (still being made, or lost by the server).
    int streamsOpen() const;

private:
    QTemporaryDir dir_;
    StreamRelay relay_;
    bool relaying_ = false;
    qint64 pid_ = 0;
};

// Records what an output plays, from its monitor, as 16-bit mono samples at 44.1 kHz.
class Recorder {
public:
    explicit Recorder(const QString& output);
    ~Recorder();
    bool started() const { return started_; }
    QByteArray lastMs(int milliseconds);  // what it recorded last
    QByteArray stop();                    // everything recorded since the start

private:
    QProcess parec_;
    QByteArray recorded_;
    bool started_ = false;
};

}  // namespace testing
