// Dealing and memory: puts every card on the round window's card view, the picture repainted at once each
// time, and reports the time of one flip, of a deal of 15 flips, and the resident memory once every card
// picture has been loaded and kept.
//
//   bench_deal [passes]     run on the offscreen platform (QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/App.h"
#include "app/mGlobals.h"
#include "round/MainGame.h"

namespace {

// Reaches the round window's own dealing steps the way a deal does.
struct Dealer : MainGame {
    static bool setQuestion(MainGame* window, int32_t n) { return (window->*(&Dealer::mSetQuestion))(n); }
};

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// "VmRSS" or "VmHWM" of this process, in MiB.
double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int passes = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;

    App::_Startup();
    MainGame* round = MainGame::instance();
    QCoreApplication::processEvents();  // the window is on screen, as when a student plays

    std::vector<double> flips;
    int missing = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int32_t card = 1; card <= 88; ++card) {
            const auto start = std::chrono::steady_clock::now();
            Dealer::setQuestion(round, card);
            flips.push_back(milliseconds(std::chrono::steady_clock::now() - start));
            if (pass == 0 && !mGlobals::p)
                ++missing;
        }
    }

    // A whole deal of the largest flip run, as the first deal of a round makes it.
    std::vector<double> deals;
    mGlobals::iFlipShuffle = 15;
    for (int pass = 0; pass < passes; ++pass) {
        std::fill(mGlobals::bAlreadyAsked.begin() + 1, mGlobals::bAlreadyAsked.begin() + 89, false);
        const auto start = std::chrono::steady_clock::now();
        round->Timer2_Action();
        deals.push_back(milliseconds(std::chrono::steady_clock::now() - start));
    }

    std::printf("flip_median_ms %.3f\nflip_p95_ms %.3f\ndeal15_median_ms %.2f\n", percentile(flips, 0.5),
                percentile(flips, 0.95), percentile(deals, 0.5));
    std::printf("rss_all_cards_mib %.1f\npeak_rss_mib %.1f\ncard_pictures_missing %d\n", statusMiB("VmRSS"),
                statusMiB("VmHWM"), missing);

    App::quit();
    App::endOfRun();
    return missing == 0 ? 0 : 2;
}
