#include "round/MainGame.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/App.h"
#include "app/ElapsedTime.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "results/EndGame.h"
#include "results/wResults2.h"
#include "round/CardPicking.h"
#include "setup/wDrillParam.h"

namespace {

const QString kEnter = QStringLiteral("Enter");
const QString kContinue = QStringLiteral("Continue");
const QString kDesignFont = QStringLiteral("Geneva");
constexpr int kTextPoints = 18;
constexpr int kCorrectAnswerPoints = 48;

// The clock gives up after this many seconds.
constexpr int32_t kTimeLimit = 60000;
// A border strip whose top reaches this row lies wholly below the window and stays there.
constexpr int kStripFloor = 705;

std::function<void()>& flipPauseObserver() {
    static std::function<void()> observer;
    return observer;
}

// The pause that keeps each flip of a deal on show: a plain count, so its length is the machine's speed.
// The counter is volatile so that the compiler keeps the empty loop.
void pauseAfterFlip() {
    volatile int32_t step = 0;
    while (step <= 30000)
        step = step + 1;
    if (flipPauseObserver())
        flipPauseObserver()();
}

// Labels are opaque: they paint the window's white behind their text.
QLabel* makeLabel(QWidget* parent, int left, int top, int width, int height, const QString& text,
                  int points) {
    QLabel* label = platform::makeOpaqueLabel(parent, {left, top, width, height},
                                              platform::screenFont(kDesignFont, points));
    label->setText(text);
    return label;
}

// A status label of the panel: several lines, wrapped at its width.
QLabel* makeStatusLabel(QWidget* parent, int top, int height, const QString& text) {
    QLabel* label = makeLabel(parent, 857, top, 116, height, text, kTextPoints);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QTimer* makeTimer(QObject* parent, int periodMs, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setInterval(periodMs);
    timer->setSingleShot(singleShot);
    return timer;
}

}  // namespace

MainGame::MainGame()
    : SingleWindow(Window::Layout{QStringLiteral("Practice"), QSize(1000, 700), false,
                                 Window::Layout::Placement::CentredOnScreen}) {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void MainGame::Layout() {
    // The title, the fixed 1000 x 700 content, the white background and the missing close box come from the
    // base; the shared menu bar goes above the content.
    Menu::instance().attach(this);
}

void MainGame::CreateControls() {
    QWidget* content = this->content();

    canvas2_ = platform::makeCanvas(content, {-27, 0, 50, 402}, MusicNotesBackdrop());
    canvas1_ = platform::makeCanvas(content, {45, 89, 800, 600}, nullptr);

    staticText5_ = makeLabel(canvas1_, 45, 96, 800, 66, QString(), kCorrectAnswerPoints);
    staticText5_->setAlignment(Qt::AlignCenter);
    platform::setTextColour(staticText5_, Qt::white);
    staticText5_->hide();

    placard1_ = new QFrame(content);
    placard1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placard1_->setLineWidth(2);
    platform::place(placard1_, 851, 187, 128, 410);

    staticText1_ = makeStatusLabel(placard1_, 285, 86, QStringLiteral("Question \nNumber: \n1"));
    staticText2_ = makeStatusLabel(placard1_, 379, 95, QStringLiteral("Questions \nRemaining: \n0"));
    staticText3_ = makeStatusLabel(placard1_, 195, 77, QStringLiteral("Score:  \n0"));
    staticText4_ = makeStatusLabel(placard1_, 482, 100, QStringLiteral("Time: \n0"));
    staticText4_->hide();

    timer1_ = makeTimer(this, 1000, false);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });

    pushButton1_ = new QPushButton(kEnter, content);
    pushButton1_->setFont(platform::screenFont(kDesignFont, kTextPoints));
    pushButton1_->setDefault(true);
    platform::place(pushButton1_, 638, 35, 160, 32);
    connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    setReturnButton(pushButton1_);

    canvas3_ = platform::makeCanvas(content, {985, 0, 74, 409}, MusicNotesBackdrop());

    const auto makeAnswer = [content](int left, int top) {
        auto* button = new QRadioButton(QStringLiteral("-"), content);
        button->setFont(platform::screenFont(kDesignFont, kTextPoints));
        platform::place(button, left, top, 253, 24);
        return button;
    };
    radioButton1_ = makeAnswer(122, 28);
    connect(radioButton1_, &QRadioButton::toggled, this, [this] { RadioButton1_Action(); });
    radioButton2_ = makeAnswer(122, 53);
    connect(radioButton2_, &QRadioButton::toggled, this, [this] { RadioButton2_Action(); });
    radioButton3_ = makeAnswer(379, 28);
    connect(radioButton3_, &QRadioButton::toggled, this, [this] { RadioButton3_Action(); });
    radioButton4_ = makeAnswer(379, 53);
    connect(radioButton4_, &QRadioButton::toggled, this, [this] { RadioButton4_Action(); });

    timer2_ = makeTimer(this, 50, true);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2_Action(); });
    timer3_ = makeTimer(this, 150, false);
    connect(timer3_, &QTimer::timeout, this, [this] { Timer3_Action(); });
    timer4_ = makeTimer(this, 100, false);
    connect(timer4_, &QTimer::timeout, this, [this] { Timer4_Action(); });

    canvas4_ = platform::makeCanvas(content, {864, 8, 95, 170}, pTitle_Vertical());
    canvas5_ = platform::makeCanvas(content, {-27, 402, 50, 402}, MusicNotesBackdrop());
    canvas6_ = platform::makeCanvas(content, {985, 400, 74, 409}, MusicNotesBackdrop());

    setTabOrder(pushButton1_, radioButton1_);
    setTabOrder(radioButton1_, radioButton2_);
    setTabOrder(radioButton2_, radioButton3_);
    setTabOrder(radioButton3_, radioButton4_);

    // The clock, the first deal and the border animation run from creation; the pulse waits for the first
    // deal. Timers fire from the event loop, so none fires before the open handler has run.
    timer1_->start();
    timer2_->start();
    timer4_->start();
}

QRadioButton* MainGame::answerButton(int32_t number) const {
    switch (number) {
        case 1:
            return RadioButton1();
        case 2:
            return RadioButton2();
        case 3:
            return RadioButton3();
        case 4:
            return RadioButton4();
        default:
            return nullptr;
    }
}

// ---- Opening, activation, closing ------------------------------------------------------------------------

void MainGame::Event_Open() {
    mAppearanceUpdate();
    StaticText1()->setText(QStringLiteral("Question Number: 1"));
    showQuestionsRemaining();
    StaticText3()->setText(QStringLiteral("Score: 0"));
    StaticText4()->setText(QStringLiteral("Time: 0"));
    if (mGlobals::bIsTimerOn) {
        Timer1()->start(1000);
        StaticText4()->show();
    } else {
        Timer1()->stop();
        StaticText4()->hide();
    }
}

void MainGame::mAppearanceUpdate() {
    MainGame* window = MainGame::instance();
    const QFont font = platform::screenFont(mGlobals::sTheFont, mGlobals::iTheFontSize + 6);
    for (QWidget* control : std::initializer_list<QWidget*>{
             window->RadioButton1(), window->RadioButton2(), window->RadioButton3(), window->RadioButton4(),
             window->PushButton1(), window->StaticText1(), window->StaticText2(), window->StaticText3(),
             window->StaticText4()})
        control->setFont(font);
    QFont large = window->StaticText5()->font();
    large.setFamily(mGlobals::sTheFont);
    window->StaticText5()->setFont(large);
}

void MainGame::Event_Activate() {
    if (mGlobals::p)
        Canvas1()->setBackdrop(mGlobals::p);
}

void MainGame::Event_Close() {
    // The round is over with this window: "End this Round" has nothing left to end.
    Menu::instance().unbind(QStringLiteral("FileEndThisRound"));
}

// ---- Card picking, on the drill state alone ---------------------------------------------------------------

int32_t MainGame::mPickACard() { return CardPicking::mPickACard(); }

QString MainGame::mGetCategory(int32_t n) { return CardPicking::mGetCategory(n); }

void MainGame::mCheckAllAsked(const QString& set) { CardPicking::mCheckAllAsked(set); }

// ---- Dealing, answering and scoring -----------------------------------------------------------------------

void MainGame::deal(bool pauseAfterEachFlip) {
    int32_t card = 0;
    for (int32_t flip = 1; flip <= mGlobals::iFlipShuffle; ++flip) {
        card = mPickACard();
        mSetQuestion(card);
        if (pauseAfterEachFlip)
            pauseAfterFlip();
    }
    // Only the card left on the view counts as asked; the cards flipped past may still come up.
    if (card >= 1 && card <= ResourceCatalogue::kCardCount)
        mGlobals::bAlreadyAsked[std::size_t(card)] = true;
}

void MainGame::Timer2_Action() {
    deal(false);
    Timer3()->start(150);
}

void MainGame::PushButton1_Action() {
    // Before the first deal no card is on the view: there is nothing to answer.
    if (iCorrectAnswerIs == 0)
        return;
    int32_t chosen = 0;
    for (int32_t number = 1; number <= 4 && chosen == 0; ++number)
        if (answerButton(number)->isChecked())
            chosen = number;
    if (chosen == 0) {
        if (mGlobals::bSoundOn)
            platform::beep();
        return;
    }

    bAnswerGood = false;
    const QString caption = PushButton1()->text();
    if (caption == kEnter) {
        iAnswer = chosen;
        mCheckAnswer();
        if (!bAnswerGood) {
            // Whole lines are compared: a title that is part of a longer one already listed is still a
            // card of its own, while identical titles are listed once.
            if (!mGlobals::sIncorrectListing.split(QLatin1Char('\r'), Qt::SkipEmptyParts)
                     .contains(mGlobals::sAnswerWas))
                mGlobals::sIncorrectListing += mGlobals::sAnswerWas + QLatin1Char('\r');
            return;
        }
        mClearAnswer();
        deal(true);
        mAddOneToQuestNum();
        if (mGlobals::iQuestionNumber > mGlobals::iTotalQuestions)
            endRound();
    } else if (caption == kContinue) {
        StaticText5()->hide();
        Canvas1()->repaint();
        mAddOneToQuestNum();
        if (mGlobals::iQuestionNumber > mGlobals::iTotalQuestions) {
            endRound();
            return;
        }
        mClearAnswer();
        for (int32_t number = 1; number <= 4; ++number)
            answerButton(number)->setEnabled(true);
        PushButton1()->setText(kEnter);
        deal(true);
    }
}

void MainGame::mCheckAnswer() {
    if (iAnswer == iCorrectAnswerIs) {
        ResourceCatalogue::playSound(CorrectAnswer());
        ++mGlobals::iScore;
        StaticText3()->setText(QStringLiteral("Score: ") + QString::number(mGlobals::iScore));
        bAnswerGood = true;
        StaticText5()->hide();
    } else {
        ResourceCatalogue::playSound(WrongAnswer());
        StaticText5()->setText(answerButton(iCorrectAnswerIs)->text());
        StaticText5()->show();
        bAnswerGood = false;
        for (int32_t number = 1; number <= 4; ++number)
            answerButton(number)->setEnabled(false);
        PushButton1()->setText(kContinue);
    }
    --mGlobals::iQuestionsRemaining;
    showQuestionsRemaining();
}

void MainGame::showQuestionsRemaining() {
    StaticText2()->setText(QStringLiteral("Questions Remaining: ") +
                           QString::number(mGlobals::iQuestionsRemaining));
}

void MainGame::mClearAnswer() {
    platform::uncheckAll({RadioButton1(), RadioButton2(), RadioButton3(), RadioButton4()});
}

void MainGame::mAddOneToQuestNum() {
    ++mGlobals::iQuestionNumber;
    if (mGlobals::iQuestionNumber <= mGlobals::iTotalQuestions)
        StaticText1()->setText(QStringLiteral("Question Number: ") +
                               QString::number(mGlobals::iQuestionNumber));
}

void MainGame::endRound() {
    if (mGlobals::iTotalQuestions <= mGlobals::iScore)
        EndGame::instance()->Show();
    else
        wResults2::instance()->Show();
    MainGame::instance()->closeWindow();
}

// The click sound of the answer choices: only a button that has just been chosen sounds.
void MainGame::answerChanged(QRadioButton* button) {
    if (button->isChecked())
        ResourceCatalogue::playSound(ElectronicBleep());
}

void MainGame::RadioButton1_Action() { answerChanged(RadioButton1()); }
void MainGame::RadioButton2_Action() { answerChanged(RadioButton2()); }
void MainGame::RadioButton3_Action() { answerChanged(RadioButton3()); }
void MainGame::RadioButton4_Action() { answerChanged(RadioButton4()); }

// ---- Clock, pulse and border animation --------------------------------------------------------------------

void MainGame::Timer1_Action() {
    if (!mGlobals::bIsTimerOn)
        return;
    ++mGlobals::iTime;
    if (mGlobals::iTime > kTimeLimit) {
        // Stopped first: the message box runs its own event loop, where the clock would tick on and show
        // the message again.
        Timer1()->stop();
        platform::showMessage(QStringLiteral("Timer exceeded 15 hours.  Program will quit."));
        App::quit();
        return;
    }
    StaticText4()->setText(QStringLiteral("Time: ") + elapsedTimeText(mGlobals::iTime));
}

void MainGame::Timer3_Action() {
    QLabel* label = StaticText5();
    if (mGlobals::bPulseCAnswer) {
        if (!label->isHidden())
            platform::setTextColour(label, platform::textColour(label) == QColor(Qt::white)
                                               ? QColor(Qt::red)
                                               : QColor(Qt::white));
    } else if (platform::textColour(label) != QColor(Qt::red)) {
        platform::setTextColour(label, Qt::red);
    }
}

void MainGame::Timer4_Action() {
    if (!mGlobals::bBorderAnimation)
        return;
    ++iTimerLoopCounter;
    if (iTimerLoopCounter > 54)
        iTimerLoopCounter = 0;
    const int step = iTimerLoopCounter < 28 ? 1 : -1;
    for (platform::Canvas* strip : {Canvas2(), Canvas3(), Canvas5(), Canvas6()})
        if (strip->y() < kStripFloor)
            strip->move(strip->x(), strip->y() + step);
}

// ---- End this Round -------------------------------------------------------------------------------------

QAction* MainGame::FileEndThisRound() const {
    return Menu::instance().item(QStringLiteral("FileEndThisRound"));
}

void MainGame::AddMenuHandlers() {
    Menu::instance().bind(QStringLiteral("FileEndThisRound"), [this] { return _FileEndThisRound_Action(); });
}

void MainGame::Event_EnableMenuItems() { FileEndThisRound()->setEnabled(true); }

bool MainGame::_FileEndThisRound_Action() {
    wDrillParam::instance()->Show();
    MainGame::instance()->closeWindow();
    return false;
}

void MainGame::setFlipPauseObserverForTesting(std::function<void()> observer) {
    flipPauseObserver() = std::move(observer);
}
