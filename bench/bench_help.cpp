// Help window opening time with the hardest help texts that are still accepted (64 KiB of UTF-8): one line
// that cannot wrap, one word of wide or combining characters, right-to-left text, many short lines, and our
// own opening text for comparison. Each opening reads the text anew, builds the window, runs its open
// handler and paints it, as choosing Help does.
//
//   bench_help [openings]     run on the offscreen platform (QT_QPA_PLATFORM=offscreen); prints the median
//                             opening time of each text and the slowest of them
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/App.h"
#include "app/Resources.h"
#include "help/wHelp.h"
#include "platform/Paths.h"

namespace {

// `unit` repeated for as long as the whole stays within the largest accepted help text.
QByteArray filled(const QString& unit) {
    const QByteArray bytes = unit.toUtf8();
    return bytes.repeated(ResourceCatalogue::kMaxHelpTextBytes / bytes.size());
}

struct Text {
    const char* name;
    QByteArray bytes;
};

std::vector<Text> hardTexts(const QByteArray& ours) {
    return {
        {"ours", ours},
        {"one_line_latin", filled(QStringLiteral("W"))},
        {"one_line_digits", filled(QStringLiteral("0"))},
        {"spaces", filled(QStringLiteral(" "))},
        {"tabs", filled(QStringLiteral("\t"))},
        {"empty_lines", filled(QStringLiteral("\n"))},
        {"short_lines", filled(QStringLiteral("x\n"))},
        {"cr_lines", filled(QStringLiteral("x\r"))},
        {"words", filled(QStringLiteral("word "))},
        {"three_em_dashes", filled(QString(QChar(0x2E3B)))},
        {"fullwidth", filled(QString(QChar(0xFF37)))},
        {"ideographs", filled(QString(QChar(0x6F22)))},
        {"combining_marks", "a" + filled(QString(QChar(0x0301))).chopped(2)},
        {"arabic_word", filled(QString(QChar(0x0628)))},
        {"line_separators", filled(QStringLiteral("x") + QChar::LineSeparator)},
        {"mixed_directions", filled(QStringLiteral("a") + QChar(0x05D0))},
        {"latin_cyrillic", filled(QStringLiteral("a") + QChar(0x0436))},
        {"latin_arabic", filled(QStringLiteral("a") + QChar(0x0628))},
        {"emoji", filled(QString::fromUcs4(U"\U0001F600", 1))},
        {"no_glyph", filled(QString(QChar(0xE000)))},
    };
}

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int openings = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;

    QFile oursFile(QDir(platform::resourcesFolder()).filePath(QStringLiteral("ReadMeFirst0.txt")));
    const QByteArray ours = oursFile.open(QIODevice::ReadOnly) ? oursFile.readAll() : QByteArray();

    // A program folder of our own, so the texts under test stand where the program reads them.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("bin"));
    QDir(folder.path()).mkpath(QStringLiteral("Resources"));
    platform::setExecutableFolderForTesting(folder.filePath(QStringLiteral("bin")));
    App::_Startup();
    QCoreApplication::processEvents();

    double worst = 0;
    const char* worstName = "";
    int shown = 0;
    for (const Text& text : hardTexts(ours)) {
        QFile file(folder.filePath(QStringLiteral("Resources/ReadMeFirst0.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.bytes) != text.bytes.size())
            return 2;
        file.close();
        std::vector<double> times;
        for (int i = 0; i < openings; ++i) {
            ResourceCatalogue::resetForTesting();  // the text is read anew, as at the first opening of a run
            const auto start = std::chrono::steady_clock::now();
            wHelp* help = wHelp::instance();
            help->repaint();
            QCoreApplication::processEvents();
            times.push_back(milliseconds(std::chrono::steady_clock::now() - start));
            shown += !help->EditField1()->document()->isEmpty();
            help->closeWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const double time = median(times);
        std::printf("help_open_%s_ms %.1f\n", text.name, time);
        if (time > worst) {
            worst = time;
            worstName = text.name;
        }
    }
    std::printf("help_open_worst_ms %.1f\nhelp_open_worst_text %s\nhelp_texts_shown %d\n", worst, worstName,
                shown);

    App::quit();
    App::endOfRun();
    return 0;
}
