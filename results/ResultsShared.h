#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>

class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace platform {
class Canvas;
class Window;
}  // namespace platform

// What the two results windows have in common: the result lines, the name prompt and the name gate, Again
// and Quit, the border animation, the printed page and the score report. Each window hands over its own
// controls; the texts on the page and in the report are always read back from them.
class ResultsShared {
public:
    struct Controls {
        QLabel* scoreLine = nullptr;
        QLabel* timeLine = nullptr;
        QLabel* dateLine = nullptr;
        QLabel* namePrompt = nullptr;
        QLineEdit* name = nullptr;
        QPushButton* print = nullptr;
        QPushButton* again = nullptr;
        QPushButton* quit = nullptr;
    };

    // Where the certificate and the results sheet differ. Points are the baselines of the blocks' first
    // lines.
    struct PageLayout {
        int nameBlockY;
        int practiceSetBlockY;
        int dateBlockY;
        int lastBlockY;
        // The certificate's score line follows the date; the results sheet's opens the last block.
        bool scoreUnderDate;
        // The certificate carries the star after a perfect round.
        bool awardStar;
    };

    ResultsShared() = default;
    explicit ResultsShared(const Controls& controls) : c_(controls) {}

    // Opening: the date line (one reading of the clock), the score line and, for a timed round, the time
    // line.
    void showResultLines();
    // Opening, last: the chime, the name prompt and the buttons that wait for a name.
    void greet();
    // Any text in the name field lets the buttons go, for good.
    void nameGate();
    // Prints the page through the print dialog; Print is off while it runs.
    void printPage(const PageLayout& layout);
    // The close handling: with reporting on, one report from the window's own texts.
    void reportScore() const;

    // Again: the set-up window comes up (resetting the round) before the results window closes.
    static void again(platform::Window& results);
    // Quit: the click sound is let finish (never longer than the sound itself), then the program ends.
    static void quit();
    // One tick of the border strips: 19 ticks down first, then 21 up and 20 down in every 41 ticks.
    static void animateBorders(int32_t& phase, std::initializer_list<QWidget*> strips);

    // The controls of the layouts, at window content positions.
    static QLabel* makeLabel(QWidget* content, const QRect& at, int points, Qt::Alignment alignment);
    static QPushButton* makeButton(QWidget* content, const QString& caption, const QRect& at);
    static QLineEdit* makeNameField(QWidget* content, const QRect& at);

private:
    Controls c_;
    bool timedRound_ = false;  // the time line was shown at opening
};
