/*
 * Fills and drives the controls a results window hands over in its Controls. At opening
 * showResultLines writes the date, score and optional time lines, then greet sets the prompt and
 * holds the buttons back until nameGate sees a name. printPage assembles its blocks from those
 * same label texts and draws one page. reportScore builds the report from them at close.
 * timedRound_ is set only by showResultLines and read by printing and reporting, so
 * showResultLines must run first. The static helpers make the controls and run the border
 * animation, Again and Quit.
 */
#include "results/ResultsShared.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <utility>

#include "app/ElapsedTime.h"
#include "app/App.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "platform/Controls.h"
#include "platform/PrintDialog.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/Window.h"
#include "results/NameField.h"
#include "results/ScoreReport.h"
#include "setup/wDrillParam.h"

namespace {

const QString kGeneva = QStringLiteral("Geneva");

// The elapsed time as the results windows say it: seconds below a minute, then minutes and two-digit seconds.
QString timeLine(int32_t seconds) {
    // For example, 45 seconds ends with " seconds." and 75 ends with "."; elapsedTimeText gives
    // the number part.
    return QStringLiteral("Your time was ") + elapsedTimeText(seconds) +
           (seconds < 60 ? QStringLiteral(" seconds.") : QStringLiteral("."));
}

}  // namespace

void ResultsShared::showResultLines() {
    // One reading serves both the date and the time, so the two agree.
    const QDateTime now = platform::now();
    const QLocale locale = QLocale::system();
    c_.dateLine->setText(locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
                         locale.toString(now.time(), QLocale::ShortFormat));
    c_.scoreLine->setText(QStringLiteral("You scored %1 out of %2 questions.")
                              .arg(mGlobals::iScore)
                              .arg(mGlobals::iTotalQuestions));
    // Kept so that printing and the report know whether the time line belongs in them.
    timedRound_ = mGlobals::bIsTimerOn;
    c_.timeLine->setVisible(timedRound_);
    if (timedRound_) c_.timeLine->setText(timeLine(mGlobals::iTime));
}

void ResultsShared::greet() {
    ResourceCatalogue::playSound(chime());
    const bool reporting = mGlobals::bScoreCollectorActive;
    c_.namePrompt->setText(reporting ? QStringLiteral("Your Name: (Required)")
                                     : QStringLiteral("Your Name: (Required to Print)"));
    // Print waits for a name. With reporting on, Again and Quit wait for one too, so a report is
    // not sent nameless by those buttons.
    c_.print->setEnabled(false);
    c_.again->setEnabled(!reporting);
    c_.quit->setEnabled(!reporting);
}

void ResultsShared::nameGate() {
    // Emptying the field again returns here and leaves the buttons on.
    if (c_.name->text().isEmpty()) return;
    c_.print->setEnabled(true);
    c_.again->setEnabled(true);
    c_.quit->setEnabled(true);
}

void ResultsShared::printPage(const PageLayout& layout) {
    c_.print->setEnabled(false);
    ResourceCatalogue::playSound(ElectronicBleep());

    // Lines within a block are separated by CR. The name block opens with four of them before the
    // name.
    const QString cr(QChar(13));
    const QString nameBlock = cr.repeated(4) + c_.name->text() + cr;
    const QStringList sets = ScoreReport::selectedPracticeSets();
    // Exactly one set takes the singular; none or several take "Practice Sets: ".
    const QString practiceSetBlock =
        (sets.size() == 1 ? QStringLiteral("Practice Set: ") : QStringLiteral("Practice Sets: ")) +
        sets.join(QStringLiteral(", ")) + cr;
    const QString score = c_.scoreLine->text() + cr;
    const QString time = timedRound_ ? c_.timeLine->text() + cr : QString();
    QString dateBlock = c_.dateLine->text() + cr + cr;
    QString lastBlock;
    // Certificate: date CR CR score CR, with the time (or nothing) last. Results sheet: date CR
    // CR, then score CR time CR CR last.
    if (layout.scoreUnderDate) {
        dateBlock += score;
        lastBlock = time;
    } else {
        lastBlock = score + time + cr;
    }

    // With no page from the dialog nothing is drawn, and Print still comes back on.
    if (const std::unique_ptr<platform::PrintPage> page = platform::showPrintDialog()) {
        const QString& font = mGlobals::sTheFont;
        page->drawPicture(pProgramTitle(), {50, 100});
        page->setTextColor(Qt::black);
        // The name is set at 18 points; every other block at 12.
        page->setFont(font, 18);
        page->drawString(nameBlock, {50.0, qreal(layout.nameBlockY)});
        page->setFont(font, 12);
        for (const auto& [block, y] :
             {std::pair(practiceSetBlock, layout.practiceSetBlockY), std::pair(dateBlock, layout.dateBlockY),
              std::pair(lastBlock, layout.lastBlockY)})
            page->drawString(block, {50.0, qreal(y)});
        // The star needs both the layout's flag and a score equal to the question count.
        if (layout.awardStar && mGlobals::iTotalQuestions == mGlobals::iScore)
            page->drawPicture(pAwardStarPrint(), {50, 420});
        page->drawString(Settings::kMakerWebSite, {50, 715});
    }  // the job ends with the page: one page, sent to the printer
    c_.print->setEnabled(true);
}

void ResultsShared::reportScore() const {
    if (!mGlobals::bScoreCollectorActive) return;
    // Whether the round was timed is what the window knew at opening: a closing window may already be hidden.
    const QString line =
        ScoreReport::line(c_.name->text(), c_.scoreLine->text(),
                          timedRound_ ? c_.timeLine->text() : QString(), c_.dateLine->text());
    ScoreReport::send(mGlobals::sScoreCollectorProgID, mGlobals::mEncodeWordReverse(line));
}

void ResultsShared::again(platform::Window& results) {
    ResourceCatalogue::playSound(ElectronicBleep());
    wDrillParam::instance()->Show();
    results.closeWindow();
}

void ResultsShared::quit() {
    platform::Sound* click = ElectronicBleep();
    ResourceCatalogue::playSound(click);
    // The wait happens only when sound is on and a click sound exists.
    if (mGlobals::bSoundOn && click) click->waitUntilFinished();
    App::quit();
}

void ResultsShared::animateBorders(int32_t& phase, std::initializer_list<QWidget*> strips) {
    if (!mGlobals::bBorderAnimation) return;
    // The phase counts 1 to 40 and wraps to 0. Phases 0–19 move each strip 1 pixel down, and 20–40
    // move it 1 pixel up.
    if (++phase > 40) phase = 0;
    const int step = phase < 20 ? 1 : -1;
    for (QWidget* strip : strips) strip->move(strip->x(), strip->y() + step);
}

QLabel* ResultsShared::makeLabel(QWidget* content, const QRect& at, int points, Qt::Alignment alignment) {
    QLabel* label = platform::makeOpaqueLabel(content, at, platform::screenFont(kGeneva, points));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QPushButton* ResultsShared::makeButton(QWidget* content, const QString& caption, const QRect& at) {
    auto* button = new QPushButton(caption, content);
    platform::place(button, at.x(), at.y(), at.width(), at.height());
    button->setFont(platform::screenFont(kGeneva, 12));
    // Not auto-default, and disabled until greet or nameGate turns it on.
    button->setAutoDefault(false);
    button->setEnabled(false);
    return button;
}

QLineEdit* ResultsShared::makeNameField(QWidget* content, const QRect& at) {
    // A NameField, so the name stays on one line and within its length limit.
    auto* field = new NameField(content);
    platform::place(field, at.x(), at.y(), at.width(), at.height());
    field->setFont(platform::screenFont(kGeneva, 18));
    return field;
}
