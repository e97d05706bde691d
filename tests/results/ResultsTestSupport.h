#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "platform/PrintDialog.h"
#include "results/ScoreReport.h"
#include "support/TestSupport.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace platform {
class Window;
}

namespace testing {

const QChar CR(13);
// The fixed clock of these tests, as the en_US short formats show it (the test mains set that locale).
const QDateTime kNow(QDate(2026, 1, 2), QTime(15, 4));
const QString kDateLine = QStringLiteral("1/2/26  3:04 PM");
const QString kGroup = QStringLiteral("Room 12 Collector");

// What a timed round of 10 with 7 right answers and one miss leaves behind, on the start-up settings, with a
// program folder of small pictures and sounds and the sounds counted. Leaving it turns reporting off, closes
// every window and resets the program.
class FinishedRound {
public:
    FinishedRound();
    ~FinishedRound();
    ProgramFolder folder;
    CountingSoundOutput sounds;
};

// The five practice-set flags from five 0/1 digits, in the order Key Signature, Symbols, Treble Clef,
// Bass Clef, Solfege.
void selectSets(const QString& flags);

// Keeps every score report instead of sending it; installed while it lives. onSend runs at the moment of
// sending, so a test can look at the program as it is then.
class RecordingSender final : public ScoreReport::Sender {
public:
    RecordingSender();
    ~RecordingSender() override;
    void send(const QString& group, const QString& line) override;
    struct Report {
        QString group;
        QString line;
    };
    QList<Report> reports;
    std::function<void()> onSend;
};

// The print dialog of the tests: either prints each job to its own PDF file or cancels. onRun runs while the
// dialog would be up.
class TestPrintDialog final : public platform::PrintDialog {
public:
    explicit TestPrintDialog(bool cancel = false);
    ~TestPrintDialog() override;
    std::unique_ptr<platform::PrintPage> run() override;
    int runs = 0;
    QStringList files;            // one PDF per printed job
    QPointF printableAreaOrigin;  // the top-left of the printable area on the sheet, in points
    std::function<void()> onRun;

private:
    bool cancel_;
    QTemporaryDir dir_;
};

// One line of text found on a PDF page: its words joined by single spaces and its box in points from the
// sheet's top-left corner.
struct PdfLine {
    QString text;
    double left;
    double top;
    double bottom;
};
QList<PdfLine> readPdfLines(const QString& pdf);
int pdfPageCount(const QString& pdf);
int pdfImageCount(const QString& pdf);
// The box of the pixels of one colour on the page rendered at one pixel per point, in points from the sheet's
// top-left corner; an empty box when the colour is nowhere.
QRect pdfColourBox(const QString& pdf, QRgb colour);

// Both results windows seen through the same controls, so one table can cover either.
struct ResultsView {
    platform::Window* window = nullptr;
    QLabel* scoreLine = nullptr;
    QLabel* timeLine = nullptr;
    QLabel* dateLine = nullptr;
    QLabel* namePrompt = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* print = nullptr;
    QPushButton* again = nullptr;
    QPushButton* quit = nullptr;
    QList<QWidget*> strips;
    std::function<void()> tick;
    std::function<void()> pressAgain;
    std::function<void()> pressQuit;
    std::function<void()> pressPrint;
    std::function<bool()> isOpen;
};
// Opens "EndGame" or "wResults2" through its getter.
ResultsView openResults(const QString& which);

}  // namespace testing
