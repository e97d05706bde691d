/*
 * Builds the results window that carries the award star, hands its score, time, date and prompt
 * labels, name field and three buttons to a ResultsShared, and forwards each event to it. Opening
 * fills the result lines and then greets, closing sends the report, and any text in the name field
 * lets the buttons go. Print lays the page out as the certificate: the score under the date, and
 * the star after a perfect round. A timer started at construction moves the two backdrop strips
 * every 100 ms.
 */
#include "results/EndGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/Menu.h"
#include "app/Resources.h"
#include "platform/Controls.h"

EndGame::EndGame() : SingleWindow({QStringLiteral("Results"), QSize(516, 245)}) {
    Menu::instance().attach(this);
    CreateControls();
}

void EndGame::CreateControls() {
    using S = ResultsShared;
    QWidget* area = content();
    // Both backdrop strips reach past the content's edges (x −53, and 487 + 52 = 539 against a
    // width of 516).
    Canvas2_ = platform::makeCanvas(area, {487, -13, 52, 244}, MusicNotesBackdrop());
    Canvas1_ = platform::makeCanvas(area, {-53, -13, 76, 283}, MusicNotesBackdrop());
    // Buttons come out disabled; greet and nameGate decide when they go on.
    PushButton1_ = S::makeButton(area, QStringLiteral("Again"), {251, 211, 69, 20});
    PushButton2_ = S::makeButton(area, QStringLiteral("Quit"), {382, 211, 69, 20});
    StaticText1_ = S::makeLabel(area, {153, 48, 316, 20}, 18, Qt::AlignHCenter);
    StaticText3_ = S::makeLabel(area, {153, 69, 311, 30}, 18, Qt::AlignHCenter);
    cmdPrint_ = S::makeButton(area, QStringLiteral("Print"), {119, 211, 69, 20});
    EditField1_ = S::makeNameField(area, {119, 172, 332, 30});
    StaticText4_ = S::makeLabel(area, {119, 148, 332, 20}, 18, Qt::AlignLeft);
    StaticText5_ = S::makeLabel(area, {153, 110, 316, 30}, 18, Qt::AlignHCenter);
    Canvas3_ = platform::makeCanvas(area, {150, 3, 322, 42}, ProgramTitleSmall());
    // The timer runs from construction, not only while the window is shown.
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(100);
    Timer1_->start();
    Canvas4_ = platform::makeCanvas(area, {26, 15, 117, 108}, pAwardStarOnScreen());

    connect(PushButton1_, &QPushButton::clicked, this, &EndGame::PushButton1_Action);
    connect(PushButton2_, &QPushButton::clicked, this, &EndGame::PushButton2_Action);
    connect(cmdPrint_, &QPushButton::clicked, this, &EndGame::cmdPrint_Action);
    connect(EditField1_, &QLineEdit::textChanged, this, &EndGame::EditField1_TextChange);
    connect(Timer1_, &QTimer::timeout, this, &EndGame::Timer1_Action);

    // The order is scoreLine, timeLine, dateLine, namePrompt, so the score goes at y 48, the time
    // at 69, the date at 110 and the prompt at 148.
    shared_ = ResultsShared({StaticText1_, StaticText3_, StaticText5_, StaticText4_, EditField1_, cmdPrint_,
                             PushButton1_, PushButton2_});
}

void EndGame::Event_Open() {
    shared_.showResultLines();
    shared_.greet();
}

void EndGame::Event_Close() {
    shared_.reportScore();
}

void EndGame::EditField1_TextChange() {
    shared_.nameGate();
}

void EndGame::PushButton1_Action() {
    ResultsShared::again(*EndGame::instance());
}

void EndGame::PushButton2_Action() {
    ResultsShared::quit();
}

void EndGame::cmdPrint_Action() {
    ResourceCatalogue::playSound(ElectronicBleep());
    EndGame::instance()->PrintSelected();
}

void EndGame::PrintSelected() {
    // The blocks go 50 points apart from y 200.
    shared_.printPage({.nameBlockY = 200,
                       .practiceSetBlockY = 250,
                       .dateBlockY = 300,
                       .lastBlockY = 350,
                       .scoreUnderDate = true,
                       .awardStar = true});
}

void EndGame::Timer1_Action() {
    // iTimerLoopCounter keeps the animation's phase from tick to tick.
    ResultsShared::animateBorders(iTimerLoopCounter, {Canvas2_, Canvas1_});
}
