// Dealing and memory: puts every card on the round window's card view, the picture repainted at once each
// time, and reports the time of one flip, of a deal of 15 flips, and the resident memory once every card
// picture has been loaded and kept.
//
//   bench_deal [passes]                      run on the offscreen platform (QT_QPA_PLATFORM=offscreen)
//   bench_deal [passes] --largest-pictures   the same with every picture file (88 cards, 8 named pictures)
//                                            replaced by the largest picture the decoder accepts; reports the
//                                            resident memory once all are loaded, and its peak
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/App.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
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

// The largest picture the decoder accepts, in the form that costs the most to read and keep: kMaxPictureSide
// square, 32 bits a pixel with an alpha mask (kept as ARGB32), stored uncompressed.
QByteArray largestPicture() {
    constexpr int kSide = platform::kMaxPictureSide;
    constexpr quint32 kHeaderBytes = 108;
    constexpr quint32 kPixelsAt = 14 + kHeaderBytes;
    constexpr quint32 kPixelBytes = quint32(kSide) * kSide * 4;
    QByteArray bmp(kPixelsAt + kPixelBytes, '\0');
    char* at = bmp.data();
    const auto put32 = [at](int offset, quint32 value) { qToLittleEndian(value, at + offset); };
    std::memcpy(at, "BM", 2);
    put32(2, kPixelsAt + kPixelBytes);
    put32(10, kPixelsAt);
    put32(14, kHeaderBytes);
    put32(18, kSide);
    put32(22, kSide);
    qToLittleEndian<quint16>(1, at + 26);   // planes
    qToLittleEndian<quint16>(32, at + 28);  // bits a pixel
    put32(30, 3);                           // colour masks
    put32(34, kPixelBytes);
    put32(54, 0x00FF0000);
    put32(58, 0x0000FF00);
    put32(62, 0x000000FF);
    put32(66, 0xFF000000);
    for (quint32 i = kPixelsAt; i < quint32(bmp.size()); ++i)
        at[i] = char(i * 2654435761u >> 24);
    return bmp;
}

// A program folder whose every picture file is a link to one largest picture; the sounds and help texts
// are ours.
bool layOutLargestPictures(const QTemporaryDir& folder) {
    const QDir root(folder.path());
    if (!root.mkpath(QStringLiteral("bin")) || !root.mkpath(QStringLiteral("Resources")))
        return false;
    const QDir ours(platform::resourcesFolder());
    const QDir resources(root.filePath(QStringLiteral("Resources")));
    for (const QString& name : ours.entryList(QDir::Files))
        if (!QFile::link(ours.filePath(name), resources.filePath(name)))
            return false;
    const QString largest = root.filePath(QStringLiteral("largest.bmp"));
    QFile file(largest);
    const QByteArray bytes = largestPicture();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    QStringList pictures;
#define TONARIC_PICTURE_FILE(name, fileName, bound) pictures << QStringLiteral(fileName);
    TONARIC_PICTURES(TONARIC_PICTURE_FILE)
#undef TONARIC_PICTURE_FILE
    for (int card = 1; card <= ResourceCatalogue::kCardCount; ++card)
        pictures << QStringLiteral("p%1.bmp").arg(card);
    for (const QString& name : pictures) {
        QFile::remove(resources.filePath(name));
        if (!QFile::link(largest, resources.filePath(name)))
            return false;
    }
    platform::setExecutableFolderForTesting(root.filePath(QStringLiteral("bin")));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int passes = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
    const bool largest = argc >= 3 && std::strcmp(argv[2], "--largest-pictures") == 0;

    QTemporaryDir folder;
    if (largest && !layOutLargestPictures(folder))
        return 2;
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

    if (largest) {
        // The named pictures that the windows opened so far have not loaded yet.
        int named = 0;
#define TONARIC_LOAD_PICTURE(name, fileName, bound) named += name() != nullptr;
        TONARIC_PICTURES(TONARIC_LOAD_PICTURE)
#undef TONARIC_LOAD_PICTURE
        std::printf("largest_rss_all_pictures_mib %.1f\nlargest_peak_rss_mib %.1f\n", statusMiB("VmRSS"),
                    statusMiB("VmHWM"));
        std::printf("largest_named_pictures_loaded %d\nlargest_card_pictures_missing %d\n", named, missing);
    } else {
        std::printf("flip_median_ms %.3f\nflip_p95_ms %.3f\ndeal15_median_ms %.2f\n", percentile(flips, 0.5),
                    percentile(flips, 0.95), percentile(deals, 0.5));
        std::printf("rss_all_cards_mib %.1f\npeak_rss_mib %.1f\ncard_pictures_missing %d\n",
                    statusMiB("VmRSS"), statusMiB("VmHWM"), missing);
    }

    App::quit();
    App::endOfRun();
    return missing == 0 ? 0 : 2;
}
