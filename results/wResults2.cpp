/*
 * Builds the results window that lists the missed items. It hands its score, time, date and prompt
 * labels, name field and three buttons to a ResultsShared, and forwards each event to it. Opening
 * fills the result lines, then the missed list, then greets; closing sends the report. Print uses
 * the results sheet layout: the score opens the last block, and no star is printed. A timer
 * started at construction moves the four backdrop strips every 100 ms. A disclosure triangle drawn
 * here turns between closed and open on each click.
 */
#include "results/wResults2.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QTimer>

#include "app/Menu.h"
#include "app/Resources.h"
#include "platform/Controls.h"
#include "app/mGlobals.h"

namespace {

QPlainTextEdit* makeMissedCardArea(QWidget* content) {
    // A read-only text area, set in 12-point Geneva.
    QPlainTextEdit* area = platform::makeReadOnlyTextArea(content, {45, 118, 399, 116});
    area->setFont(platform::screenFont(QStringLiteral("Geneva"), 12));
    return area;
}

// A disclosure triangle: closed it points right, open it points down. A click only turns it.
class DisclosureTriangle final : public QAbstractButton {
public:
    explicit DisclosureTriangle(QWidget* parent) : QAbstractButton(parent) {
        // Checkable, so each click flips isChecked and a repaint turns the triangle. It takes no
        // focus, so Tab passes it by.
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(80, 80, 80));
        // Inset by 4 on every side: an 18 by 18 button gives the box from (4,4) to (14,14).
        // Checked draws top-left, top-right and bottom-centre, pointing down. Unchecked draws
        // top-left, bottom-left and right-middle, pointing right.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (isChecked())
            painter.drawPolygon(QPolygonF{box.topLeft(), box.topRight(), {box.center().x(), box.bottom()}});
        else
            painter.drawPolygon(QPolygonF{box.topLeft(), box.bottomLeft(), {box.right(), box.center().y()}});
    }
};

}  // namespace

wResults2::wResults2() : SingleWindow({QStringLiteral("Results"), QSize(484, 382)}) {
    Menu::instance().attach(this);
    CreateControls();
}

void wResults2::CreateControls() {
    using S = ResultsShared;
    QWidget* area = content();
    Canvas1_ = platform::makeCanvas(area, {83, 9, 322, 48}, ProgramTitleSmall());
    StaticText1_ = S::makeLabel(area, {47, 57, 400, 20}, 18, Qt::AlignHCenter);
    StaticText3_ = S::makeLabel(area, {47, 84, 400, 20}, 18, Qt::AlignHCenter);
    StaticText2_ = S::makeLabel(area, {75, 273, 349, 20}, 18, Qt::AlignLeft);
    StaticText5_ = S::makeLabel(area, {47, 246, 397, 20}, 18, Qt::AlignHCenter);
    EditField1_ = S::makeNameField(area, {74, 298, 350, 30});
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(100);
    Timer1_->start();
    // The four strips reach past the content's edges: 461 + 83 = 544 against a width of 484, and
    // 308 + 217 = 525 against a height of 382.
    Canvas2_ = platform::makeCanvas(area, {-39, -9, 72, 320}, MusicNotesBackdrop());
    Canvas3_ = platform::makeCanvas(area, {461, -31, 83, 329}, MusicNotesBackdrop());
    PushButton1_ = S::makeButton(area, QStringLiteral("Again"), {215, 339, 69, 20});
    PushButton2_ = S::makeButton(area, QStringLiteral("Quit"), {355, 339, 69, 20});
    cmdPrint_ = S::makeButton(area, QStringLiteral("Print"), {75, 339, 69, 20});
    EditField2_ = makeMissedCardArea(area);
    Canvas4_ = platform::makeCanvas(area, {-34, 308, 67, 217}, MusicNotesBackdrop());
    Canvas5_ = platform::makeCanvas(area, {451, 293, 100, 181}, MusicNotesBackdrop());
    DisclosureTriangle1_ = new DisclosureTriangle(area);
    platform::place(DisclosureTriangle1_, 20, 20, 18, 18);

    // Tab goes from the name to Again, Quit, Print and then the missed list.
    setTabOrder(EditField1_, PushButton1_);
    setTabOrder(PushButton1_, PushButton2_);
    setTabOrder(PushButton2_, cmdPrint_);
    setTabOrder(cmdPrint_, EditField2_);

    connect(EditField1_, &QLineEdit::textChanged, this, &wResults2::EditField1_TextChange);
    connect(Timer1_, &QTimer::timeout, this, &wResults2::Timer1_Action);
    connect(PushButton1_, &QPushButton::clicked, this, &wResults2::PushButton1_Action);
    connect(PushButton2_, &QPushButton::clicked, this, &wResults2::PushButton2_Action);
    connect(cmdPrint_, &QPushButton::clicked, this, &wResults2::cmdPrint_Action);

    // The order is scoreLine, timeLine, dateLine, namePrompt, so the score goes at y 57, the time
    // at 84, the date at 246 and the prompt at 273.
    shared_ = ResultsShared({StaticText1_, StaticText3_, StaticText5_, StaticText2_, EditField1_, cmdPrint_,
                             PushButton1_, PushButton2_});
}

void wResults2::Event_Open() {
    shared_.showResultLines();
    // The list keeps its CR line ends; the text area breaks lines at LF.
    const QString missed =
        QStringLiteral("Items Answered Incorrectly: ") + QChar(13) + mGlobals::sIncorrectListing;
    // For example, the heading, CR, "A", CR, "B" shows as three lines.
    EditField2_->setPlainText(QString(missed).replace(QChar(13), QChar(10)));
    // greet comes last, after the missed list is filled.
    shared_.greet();
}

void wResults2::Event_Close() {
    shared_.reportScore();
}

void wResults2::EditField1_TextChange() {
    shared_.nameGate();
}

void wResults2::PushButton1_Action() {
    ResultsShared::again(*wResults2::instance());
}

void wResults2::PushButton2_Action() {
    ResultsShared::quit();
}

void wResults2::cmdPrint_Action() {
    ResourceCatalogue::playSound(ElectronicBleep());
    wResults2::instance()->PrintSelected();
}

void wResults2::PrintSelected() {
    // The blocks go 50 points apart from y 225, each 25 points below the certificate's.
    shared_.printPage({.nameBlockY = 225,
                       .practiceSetBlockY = 275,
                       .dateBlockY = 325,
                       .lastBlockY = 375,
                       .scoreUnderDate = false,
                       .awardStar = false});
}

void wResults2::Timer1_Action() {
    // All four strips move together on each tick.
    ResultsShared::animateBorders(iTimerLoopCounter, {Canvas2_, Canvas3_, Canvas4_, Canvas5_});
}
