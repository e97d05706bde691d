/*
 * Sets up a finished round for the results tests and supplies helpers that record score reports,
 * stand in for the print dialog and read printed PDFs back. FinishedRound fills a program folder
 * with small pictures and sounds, fixes the clock and sets the round's globals; its destructor
 * undoes that. RecordingSender and TestPrintDialog install themselves when built and uninstall
 * when destroyed, so their lifetimes bound what they catch. The PDF readers run pdftotext,
 * pdfinfo, pdfimages and pdftoppm and parse the output. openResults wraps either results window in
 * a ResultsView of its controls and actions.
 */
#include "ResultsTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

#include "app/mGlobals.h"
#include "platform/SystemInfo.h"
#include "results/EndGame.h"
#include "results/wResults2.h"

namespace testing {

FinishedRound::FinishedRound() {
    // The reset comes first, so the values set below are the only ones that differ from the reset
    // state.
    resetProgramState();
    folder.writeResource(QStringLiteral("pProgramTitle.bmp"), makeBmp(300, 60));
    folder.writeResource(QStringLiteral("MusicNotesBackdrop"), makeBmp(100, 480));
    folder.writeResource(QStringLiteral("ProgramTitleSmall.pict"), makeBmp(322, 42));
    folder.writeResource(QStringLiteral("pAwardStarPrint.pict"), makeBmp(120, 110));
    folder.writeResource(QStringLiteral("pAwardStarOnScreen.pict"), makeBmp(117, 108));
    folder.writeResource(QStringLiteral("ElectronicBleep.wav"), makeWav(20));
    folder.writeResource(QStringLiteral("chime.wav"), makeWav(20));
    // A fixed clock makes the date line equal kDateLine.
    platform::setNowForTesting(kNow);

    mGlobals::sTheFont = QStringLiteral("Arial");
    mGlobals::iTheFontSize = 12;
    mGlobals::bSoundOn = true;
    mGlobals::bBorderAnimation = true;
    mGlobals::bIsTimerOn = true;
    selectSets(QStringLiteral("11111"));
    mGlobals::iTotalQuestions = 10;
    mGlobals::iScore = 7;
    mGlobals::iTime = 65;
    mGlobals::iQuestionNumber = 11;
    // Each missed card is ended by a CR, so one miss is one title followed by CR.
    mGlobals::sIncorrectListing = QStringLiteral("Key of D Major") + CR;
    mGlobals::sScoreCollectorProgID = kGroup;
    mGlobals::bScoreCollectorActive = false;
}

FinishedRound::~FinishedRound() {
    mGlobals::bScoreCollectorActive = false;
    resetProgramState();
    platform::setNowForTesting(std::nullopt);
}

// flags needs at least five characters. Any character other than '1' means off, so "00010" turns
// on only Bass Clef.
void selectSets(const QString& flags) {
    mGlobals::bKeySignature = flags.at(0) == u'1';
    mGlobals::bSymbols = flags.at(1) == u'1';
    mGlobals::bTrebleClef = flags.at(2) == u'1';
    mGlobals::bBassClef = flags.at(3) == u'1';
    mGlobals::bSolfege = flags.at(4) == u'1';
}

RecordingSender::RecordingSender() {
    ScoreReport::installSender(this);
}
RecordingSender::~RecordingSender() {
    ScoreReport::installSender(nullptr);
}

void RecordingSender::send(const QString& group, const QString& line) {
    // onSend runs before the report is stored, so during onSend, reports does not yet hold this
    // one.
    if (onSend) onSend();
    reports.append({group, line});
}

TestPrintDialog::TestPrintDialog(bool cancel) : cancel_(cancel) {
    platform::installPrintDialog(this);
}
TestPrintDialog::~TestPrintDialog() {
    platform::installPrintDialog(nullptr);
}

// runs is counted and onRun called before the cancel check, so a cancelled run counts too. Files
// are named by runs, so after a cancel the next job is job2.pdf.
std::unique_ptr<platform::PrintPage> TestPrintDialog::run() {
    ++runs;
    if (onRun) onRun();
    if (cancel_) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir_.filePath(QStringLiteral("job%1.pdf").arg(runs));
    printer->setOutputFileName(file);
    // The origin is read from the page layout, in points, before anything is painted.
    printableAreaOrigin = printer->pageLayout().paintRectPoints().topLeft();
    files.append(file);
    return std::make_unique<platform::PrintPage>(std::move(printer));
}

namespace {

QByteArray runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // A failed start, a wait longer than 30 seconds or a nonzero exit all give an empty result.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

}  // namespace

QList<PdfLine> readPdfLines(const QString& pdf) {
    // pdftotext -bbox lists every word with its box; words whose boxes share a bottom edge form one line.
    QXmlStreamReader xml(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<PdfLine> lines;
    while (!xml.atEnd()) {
        // Only the start of each word element is read; every other token is skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word")) continue;
        const auto attributes = xml.attributes();
        const double left = attributes.value(QLatin1String("xMin")).toDouble();
        const double top = attributes.value(QLatin1String("yMin")).toDouble();
        const double bottom = attributes.value(QLatin1String("yMax")).toDouble();
        const QString word = xml.readElementText();
        // Words whose bottoms differ by less than 0.5 points join one line. left becomes the
        // smallest left, while top stays that of the first word.
        auto same = std::find_if(lines.begin(), lines.end(),
                                 [bottom](const PdfLine& line) { return qAbs(line.bottom - bottom) < 0.5; });
        if (same == lines.end()) {
            lines.append({word, left, top, bottom});
        } else {
            same->text += u' ' + word;
            same->left = std::min(same->left, left);
        }
    }
    return lines;
}

int pdfPageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        pages.match(QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf})));
    // Gives -1 when there is no "Pages:" line, which includes a failed run with empty output.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int pdfImageCount(const QString& pdf) {
    // Two heading lines, then one line per image.
    const QByteArray list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // With two heading lines and three images, the trimmed output holds four newlines, and 4 - 1
    // gives 3. Empty output gives -1.
    return list.isEmpty() ? -1 : int(list.trimmed().count('\n')) - 1;
}

QRect pdfColourBox(const QString& pdf, QRgb colour) {
    // With -singlefile, pdftoppm writes "<prefix>.png"; the PDF's path is the prefix.
    const QString png = pdf + QStringLiteral(".png");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, pdf});
    const QImage page(png);
    // The page may hold its pictures in a lossy form: a colour is matched within a small margin.
    const auto near = [](int a, int b) { return qAbs(a - b) <= 16; };
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (near(qRed(pixel), qRed(colour)) && near(qGreen(pixel), qGreen(colour)) &&
                near(qBlue(pixel), qBlue(colour)))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

namespace {

template <class W>
ResultsView viewOf(W* w, QLabel* prompt, QList<QWidget*> strips) {
    ResultsView view;
    view.window = w;
    view.scoreLine = w->StaticText1();
    view.timeLine = w->StaticText3();
    view.dateLine = w->StaticText5();
    view.namePrompt = prompt;
    view.name = w->EditField1();
    view.print = w->cmdPrint();
    view.again = w->PushButton1();
    view.quit = w->PushButton2();
    view.strips = std::move(strips);
    // tick calls the timer's handler directly, so a test steps the animation without waiting.
    view.tick = [w] { w->Timer1_Action(); };
    view.pressAgain = [w] { w->PushButton1_Action(); };
    view.pressQuit = [w] { w->PushButton2_Action(); };
    view.pressPrint = [w] { w->cmdPrint_Action(); };
    // isOpen asks the class, not the captured pointer, so it still answers after the window has
    // closed.
    view.isOpen = [] { return W::openInstance() != nullptr; };
    return view;
}

}  // namespace

ResultsView openResults(const QString& which) {
    // Any other name opens wResults2.
    if (which == QLatin1String("EndGame")) {
        EndGame* w = EndGame::instance();
        return viewOf(w, w->StaticText4(), {w->Canvas2(), w->Canvas1()});
    }
    wResults2* w = wResults2::instance();
    return viewOf(w, w->StaticText2(), {w->Canvas2(), w->Canvas3(), w->Canvas4(), w->Canvas5()});
}

}  // namespace testing
