#include "platform/Speakers.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The speakers talk to the audio server (PulseAudio, or PipeWire in its place) through its own client
// library, on an audio thread of their own. Every call into the library there is asynchronous: the thread
// never waits for the server, and the window thread never waits for the audio thread. A stalled server, a
// server that goes away or an output that disappears therefore costs sounds, never the program's responses.
//
// Each play opens a stream on no named output, which the server routes to its current default output and
// moves along when that output changes or disappears; so sounds always follow the output the user has chosen.

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A connection lost or never made is tried again at the next play, but not more often than this: without
// any server, a click costs no more than one failed connection a second.
constexpr milliseconds kReconnectInterval{1000};
// At the end of the program the sounds still playing get this long to reach the speakers whole...
constexpr milliseconds kLastSoundsTime{400};
// ...and the program waits this long for the audio thread to finish.
constexpr milliseconds kEndWait{500};
// A server may take tens of milliseconds to make a stream (PipeWire has each one linked by its session
// manager), more on a busy machine or while an output wakes from its idle suspend: a play counts as late
// only when it could not start within the longer of its own sound's length and this.
constexpr milliseconds kShortestLateness{250};
// A stream still being made after this long has been lost by the server: no healthy server, however busy,
// takes so long to make one.
constexpr milliseconds kLostStreamTime{2000};

// A play on its way to the audio thread. It shares the sound's samples, so the sound may be let go before the
// play is through.
struct PlayRequest {
    const Sound* sound;  // which sound it is, never followed: a replay ends the sound's play before it
    QByteArray samples;
    WavFormat format;
    Clock::time_point asked;
    milliseconds length;

    // A play that could not start in its own time is dropped: it would sound after it should have ended, and
    // the sounds asked for during a stall of the server would all burst out after it.
    bool late() const { return Clock::now() - asked >= std::max(length, kShortestLateness); }
};

// What the window thread and the audio thread share, guarded by the mutex. The audio thread never holds the
// mutex while it talks to the server, so handing a play over never waits on the server.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<PlayRequest> plays;
    int wakeUp = -1;  // an eventfd, while the audio thread's loop watches it
    bool finishing = false;
    bool finished = false;
    int streamsHeld = 0;  // as the audio thread left them before its last wait

    // With the mutex held: makes the audio thread look at the mailbox at once. The loop's own wake-up would
    // not do: the loop empties it before each wait, so a hand-over that came after the thread last looked at
    // the mailbox would wait until the server next spoke, which on an idle connection is never. This one only
    // the thread's handler empties, so the wait returns at once.
    void wake() {
        if (wakeUp < 0) return;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeUp, &one, sizeof one);
    }
};

// One play's stream: the whole sound is written as soon as the server has made the stream, then drained.
struct Stream {
    pa_stream* handle;
    PlayRequest play;
    Clock::time_point asked;        // when the server was asked to make it
    pa_operation* drain = nullptr;  // while the server drains it
    bool disconnected = false;      // asked once to end: a second request could end another stream
    bool unanswered = false;        // the server did not answer its making in time, and may still make it
    bool givenUp = false;           // lost by the server: ended as soon as it is made, never written to

    bool beingMade() const { return pa_stream_get_state(handle) == PA_STREAM_CREATING; }
    // Still being made after a time no healthy server takes: the server has lost it, or is stalled.
    bool lost() const { return beingMade() && Clock::now() - asked >= kLostStreamTime; }
    // Asks the server to end it, once.
    void disconnect() {
        if (disconnected || pa_stream_get_state(handle) != PA_STREAM_READY) return;
        pa_stream_disconnect(handle);
        disconnected = true;
    }
};

// The connection to the audio server and the streams of the sounds playing; lives on the audio thread only.
class AudioServer {
public:
    AudioServer(pa_mainloop* loop, std::string clientName)
        : loop_(loop), clientName_(std::move(clientName)) {}
    ~AudioServer() { dropConnection(); }
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    void play(PlayRequest request) {
        if (request.late()) return;
        if (const auto playing = streams_.find(request.sound); playing != streams_.end()) {
            // A replay starts the sound again from its beginning. While the server is still making the
            // stream, not a sample of it has played: the stream plays the newest play instead, unless the
            // server has lost it. Then that stream alone is given up, and the play gets a new one: the other
            // sounds play on.
            if (playing->second->lost()) {
                playing->second->givenUp = true;
                givenUp_.push_back(std::move(playing->second));
                streams_.erase(playing);
            } else if (playing->second->beingMade()) {
                playing->second->play = std::move(request);
                return;
            }
        }
        if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) {
            start(std::move(request));
            return;
        }
        waiting_.insert_or_assign(request.sound, std::move(request));
        connectWhenDue();
    }

    // The end of the program starts no more sounds.
    void dropWaiting() { waiting_.clear(); }
    bool quiet() const { return streams_.empty(); }
    int streamsHeld() const { return int(streams_.size() + givenUp_.size()); }

    // After each turn of the loop: lets go of the streams and the connection the server has ended. A stream
    // whose making the server did not answer in time may still be made when the server comes back, and
    // then play on unseen: the connection goes with it, which ends whatever it left at the server.
    void tidy() {
        bool unanswered = false;
        const auto endedByTheServer = [&unanswered](const std::unique_ptr<Stream>& stream) {
            if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream->handle))) return false;
            unanswered = unanswered || stream->unanswered;
            end(*stream);
            return true;
        };
        std::erase_if(streams_,
                      [&endedByTheServer](auto& playing) { return endedByTheServer(playing.second); });
        std::erase_if(givenUp_, endedByTheServer);
        if (context_ && (unanswered || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))) {
            waiting_.clear();
            dropConnection();
        }
    }

private:
    void connectWhenDue() {
        if (context_) return;  // already on its way
        const Clock::time_point now = Clock::now();
        if (lastConnection_ && now - *lastConnection_ < kReconnectInterval) return;
        lastConnection_ = now;
        context_ = pa_context_new(pa_mainloop_get_api(loop_), clientName_.c_str());
        if (!context_) return;
        pa_context_set_state_callback(context_, &AudioServer::contextChanged, this);
        // A connection that fails at once leaves the context failed, which tidy() lets go.
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
    }

    // Ends every stream with the connection.
    void dropConnection() {
        for (auto& [sound, stream] : streams_) end(*stream);
        streams_.clear();
        for (const std::unique_ptr<Stream>& stream : givenUp_) end(*stream);
        givenUp_.clear();
        if (!context_) return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    static void contextChanged(pa_context* context, void* self) {
        auto* server = static_cast<AudioServer*>(self);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) return;
        std::map<const Sound*, PlayRequest> waiting;
        waiting.swap(server->waiting_);
        for (auto& [sound, request] : waiting)
            if (!request.late()) server->start(std::move(request));
    }

    void start(PlayRequest request) {
        const pa_sample_spec spec{request.format.bytesPerSample == 1 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE,
                                  uint32_t(request.format.sampleRate), uint8_t(request.format.channels)};
        pa_stream* handle = pa_stream_new(context_, "sound", &spec, nullptr);
        if (!handle) return;
        const Sound* sound = request.sound;
        auto stream = std::make_unique<Stream>(Stream{handle, std::move(request), Clock::now()});
        pa_stream_set_state_callback(handle, &AudioServer::streamChanged, stream.get());
        // No output named: the server's default output, followed wherever it goes.
        pa_stream_connect_playback(handle, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr);
        hold(sound, std::move(stream));
    }

    // A sound has one stream at a time. The one a new stream takes the place of (a replay's) is ended here:
    // a stream dropped unended would play on unseen, its callbacks pointing at nothing.
    void hold(const Sound* sound, std::unique_ptr<Stream> stream) {
        std::unique_ptr<Stream>& place = streams_[sound];
        if (place) end(*place);
        place = std::move(stream);
    }

    static void streamChanged(pa_stream* handle, void* data) {
        auto* stream = static_cast<Stream*>(data);
        const pa_stream_state_t state = pa_stream_get_state(handle);
        if (state == PA_STREAM_FAILED && pa_context_errno(pa_stream_get_context(handle)) == PA_ERR_TIMEOUT)
            stream->unanswered = true;
        if (state != PA_STREAM_READY) return;
        // Given up, or made too late: the sound would only sound after its time.
        if (stream->givenUp || stream->play.late()) {
            stream->disconnect();
            return;
        }
        // The whole sound at once: the server keeps playing it whatever the program does meanwhile. Draining
        // starts it even when it is shorter than the server's prebuffer, and tells when it is through.
        const PlayRequest& play = stream->play;
        pa_stream_write(handle, play.samples.constData(), size_t(play.samples.size()), nullptr, 0,
                        PA_SEEK_RELATIVE);
        stream->drain = pa_stream_drain(handle, &AudioServer::streamDrained, stream);
    }

    // A sound that has played through closes its stream: a quiet program holds none open. Only streams still
    // held get here: letting go of one cancels its drain.
    static void streamDrained(pa_stream*, int, void* data) {
        auto* stream = static_cast<Stream*>(data);
        pa_operation_unref(stream->drain);
        stream->drain = nullptr;
        stream->disconnect();
    }

    // Lets go of a stream, ending it when it is playing; nothing of ours touches it again, not even an answer
    // still on its way. One the server is still making is only let go of with its connection, which ends it.
    static void end(Stream& stream) {
        pa_stream_set_state_callback(stream.handle, nullptr, nullptr);
        if (stream.drain) {
            pa_operation_cancel(stream.drain);
            pa_operation_unref(stream.drain);
            stream.drain = nullptr;
        }
        stream.disconnect();
        pa_stream_unref(stream.handle);
    }

    pa_mainloop* loop_;
    std::string clientName_;
    pa_context* context_ = nullptr;
    std::optional<Clock::time_point> lastConnection_;
    std::map<const Sound*, std::unique_ptr<Stream>> streams_;
    // Streams the server lost while making them, until it has made and ended them or the connection goes.
    std::vector<std::unique_ptr<Stream>> givenUp_;
    std::map<const Sound*, PlayRequest> waiting_;  // plays asked for while the connection is being made
};

// Empties the wake-up: the thread is about to look at its mailbox.
void wokenUp(pa_mainloop_api*, pa_io_event*, int wakeUp, pa_io_event_flags_t, void*) {
    std::uint64_t count;
    [[maybe_unused]] const ssize_t read = ::read(wakeUp, &count, sizeof count);
}

void runAudioThread(const std::shared_ptr<Mailbox>& mailbox, const std::string& clientName) {
    pa_mainloop* loop = pa_mainloop_new();
    const int wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    pa_mainloop_api* api = loop ? pa_mainloop_get_api(loop) : nullptr;
    pa_io_event* woken =
        api && wakeUp >= 0 ? api->io_new(api, wakeUp, PA_IO_EVENT_INPUT, &wokenUp, nullptr) : nullptr;
    if (woken) {
        AudioServer server(loop, clientName);
        {
            const std::lock_guard lock(mailbox->mutex);
            mailbox->wakeUp = wakeUp;
        }
        std::optional<Clock::time_point> endBy;
        for (;;) {
            std::vector<PlayRequest> plays;
            {
                const std::lock_guard lock(mailbox->mutex);
                plays.swap(mailbox->plays);
                if (mailbox->finishing && !endBy) endBy = Clock::now() + kLastSoundsTime;
            }
            if (endBy) {
                server.dropWaiting();
                if (server.quiet() || Clock::now() >= *endBy) break;
            } else {
                for (PlayRequest& play : plays) server.play(std::move(play));
            }
            {
                const std::lock_guard lock(mailbox->mutex);
                mailbox->streamsHeld = server.streamsHeld();
            }
            // Sleeps until the server answers, a play is handed over or the end is near.
            using std::chrono::microseconds;
            const int timeoutUs =
                endBy ? int(std::max<microseconds::rep>(0, (*endBy - Clock::now()) / microseconds(1))) : -1;
            if (pa_mainloop_prepare(loop, timeoutUs) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
            server.tidy();
        }
        const std::lock_guard lock(mailbox->mutex);
        mailbox->wakeUp = -1;
        mailbox->streamsHeld = 0;
    }
    if (woken) api->io_free(woken);
    if (wakeUp >= 0) close(wakeUp);
    if (loop) pa_mainloop_free(loop);
    {
        const std::lock_guard lock(mailbox->mutex);
        mailbox->finished = true;
    }
    mailbox->ended.notify_all();
}

class Speakers final : public SoundOutput {
public:
    Speakers() = default;
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    // The end of the program: the audio thread lets the last sounds play out and closes its connection.
    ~Speakers() override {
        if (!thread_.joinable()) return;
        std::unique_lock lock(mailbox_->mutex);
        mailbox_->finishing = true;
        mailbox_->wake();
        if (mailbox_->ended.wait_for(lock, kEndWait, [this] { return mailbox_->finished; })) {
            lock.unlock();
            thread_.join();
        } else {
            // The thread is stuck inside the audio library (it may be starting a server, or reading a
            // remote server's address). Waiting longer would hold the program's end hostage to it, so it is
            // left behind: it owns nothing the rest of the program frees, and ends with the process.
            lock.unlock();
            thread_.detach();
        }
    }

    void play(Sound& sound) override {
        if (!thread_.joinable())
            thread_ = std::thread(runAudioThread, mailbox_, QApplication::applicationName().toStdString());
        const std::lock_guard lock(mailbox_->mutex);
        if (mailbox_->finished) return;  // the audio library could not even start a loop: silence
        mailbox_->plays.push_back(
            {&sound, sound.samples(), sound.format(), Clock::now(), milliseconds(sound.durationMs())});
        mailbox_->wake();
    }

    void beep() override { QApplication::beep(); }

    int streamsHeld() {
        const std::lock_guard lock(mailbox_->mutex);
        return mailbox_->streamsHeld;
    }

private:
    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    std::thread thread_;
};

Speakers& theSpeakers() {
    static Speakers output;
    return output;
}

}  // namespace

SoundOutput& speakers() {
    return theSpeakers();
}

int streamsHeldBySpeakers() {
    return theSpeakers().streamsHeld();
}

}  // namespace platform
