// Start-up time: from the moment a process is started to its first window being shown on the screen, for
// Tonaric's set-up window and for a bare Qt window of the same size, run alternately.
//
//   bench_startup [launches]      prints the median of each and their ratio
//
// The same executable is the measured child ("--child tonaric" or "--child bare"): it prints the monotonic
// clock at the first expose of its first window and leaves at once.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/App.h"

extern char** environ;

namespace {

long long monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

// Prints the time of the first expose of any window, then ends the process without tidying up: what
// happens after the window is on screen is not part of start-up.
class FirstExpose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                std::printf("%lld\n", monotonicMicroseconds());
                std::fflush(stdout);
                _exit(0);
            }
        }
        return false;
    }
};

int runChild(int argc, char* argv[], const std::string& kind) {
    QApplication application(argc, argv);
    FirstExpose watcher;
    application.installEventFilter(&watcher);
    QWidget bare;
    if (kind == "bare") {
        bare.setFixedSize(571, 227);
        bare.show();
    } else {
        App::_Startup();
    }
    return application.exec();
}

// Microseconds from spawning the child to its first expose, or -1.
long long launch(const char* self, const char* kind) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(kind), nullptr};
    const long long started = monotonicMicroseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char buffer[64] = {};
    const ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got > 0 ? std::atoll(buffer) - started : -1;
}

double median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);

    const int launches = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 11;
    std::vector<long long> bare, tonaric;
    for (int i = 0; i < launches; ++i) {
        const long long b = launch(argv[0], "bare");
        const long long t = launch(argv[0], "tonaric");
        if (b < 0 || t < 0) {
            std::fprintf(stderr, "bench_startup: a child did not show its window\n");
            return 1;
        }
        bare.push_back(b);
        tonaric.push_back(t);
    }
    const double bareMs = median(bare) / 1000.0;
    const double tonaricMs = median(tonaric) / 1000.0;
    std::printf("startup_bare_ms %.1f\nstartup_tonaric_ms %.1f\nstartup_ratio %.2f\n", bareMs, tonaricMs,
                tonaricMs / bareMs);
    return 0;
}
