/*
 * Tests the round window (MainGame) and the set-up window's Begin button: layout, timers, dealing
 * cards, answering and scoring, the clock, the pulse, the border strips and End this Round.
 * RoundFixture writes every sound, card and backdrop resource into a program folder and sets the
 * drill globals to their state at Begin. It also counts sound plays and records message boxes.
 * Rather than waiting for timers, most tests call the window's timer actions and
 * PushButton1_Action directly. They then read the outcome from the widgets and from mGlobals.
 * Tests that depend on which arrangement is drawn save the random engine, draw ahead and restore
 * it, so they know the draw the window will make.
 */
#include "tst_round.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <map>
#include <tuple>

#include "app/App.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "cards/CardBank.h"
#include "platform/Random.h"
#include "results/EndGame.h"
#include "results/wResults2.h"
#include "round/MainGame.h"
#include "setup/wDrillParam.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// Sound file names as CountingSoundOutput counts them.
const QString kShuffle = QStringLiteral("ShuffleSound.wav");
const QString kBleep = QStringLiteral("ElectronicBleep.wav");
const QString kCorrect = QStringLiteral("CorrectAnswer.wav");
const QString kWrong = QStringLiteral("WrongAnswer.wav");
// Not a sound file. PauseWatch callbacks append this marker to the play order, so pauses show up
// between the sounds.
const QString kPause = QStringLiteral("pause");

// The round window's own methods are for the window alone; the tests reach them as a derived class may.
struct RoundAccess : MainGame {
    // A derived class may take a pointer to an inherited protected member. Applying that pointer
    // to a MainGame* calls the member on any round window. setQuestion returns whether the card
    // was shown.
    static bool setQuestion(MainGame* window, int32_t n) { return (window->*&RoundAccess::mSetQuestion)(n); }
    static void clearAnswer(MainGame* window) { (window->*&RoundAccess::mClearAnswer)(); }
};

// An installed program with every file the round window uses, and the drill state as the set-up window
// leaves it at Begin: the start-up values, a reset round, three flips per deal.
class RoundFixture {
public:
    // The small default card size keeps loading cheap; oneFlipBenchmark passes 800×600 to match
    // the card view.
    explicit RoundFixture(QSize cardSize = QSize(8, 6)) {
        for (const QString& sound : {kShuffle, kBleep, kCorrect, kWrong})
            folder.writeResource(sound, makeWav(40));
        const QByteArray card = makeBmp(cardSize.width(), cardSize.height());
        // Every card number gets a file of its own, so ResourceCatalogue::cardPicture(n) has a
        // picture for each n from 1 to kCardCount.
        for (int n = 1; n <= ResourceCatalogue::kCardCount; ++n)
            folder.writeResource(QStringLiteral("p%1.bmp").arg(n), card);
        // These sizes match the strip canvases (50×402) and the title canvas (95×170) in
        // geometry_data.
        folder.writeResource(QStringLiteral("MusicNotesBackdrop"), makeBmp(50, 402));
        folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), makeBmp(95, 170));

        using namespace mGlobals;
        sTheFont = QStringLiteral("Arial");
        iTheFontSize = 12;
        bSoundOn = bPulseCAnswer = bBorderAnimation = bIsTimerOn = true;
        bKeySignature = bSymbols = bTrebleClef = bBassClef = bSolfege = true;
        iFlipShuffle = 3;
        iTotalQuestions = iQuestionsRemaining = 10;
        iQuestionNumber = 1;
        iScore = iTime = 0;
        sIncorrectListing.clear();
        bAlreadyAsked.fill(false);
        // askedCards reads only indices 1 to kCardCount, so this entry never appears in its
        // result.
        bAlreadyAsked[0] = true;
    }

    ProgramFolder folder;
    CountingSoundOutput sounds;
    RecordingMessageBox messages;
};

// Records what happens at each pause after a flip; unhooks itself when it goes.
class PauseWatch {
public:
    // The observer is static on MainGame. It is called at each pause after a flip, through the
    // watch's lifetime.
    explicit PauseWatch(std::function<void()> onPause) {
        MainGame::setFlipPauseObserverForTesting(std::move(onPause));
    }
    // Clears the observer, so a later test never calls a lambda whose captured locals are gone.
    ~PauseWatch() { MainGame::setFlipPauseObserverForTesting({}); }
};

// The card whose picture is on the view (every card has a picture file of its own in the fixture).
int cardOnView() {
    // Compares picture pointers with mGlobals::p and returns 0 when nothing matches. The null
    // check keeps a missing picture from matching an empty p.
    for (int n = 1; n <= ResourceCatalogue::kCardCount; ++n)
        if (mGlobals::p && ResourceCatalogue::cardPicture(n) == mGlobals::p)
            return n;
    return 0;
}

// Card numbers from 1 to kCardCount whose asked flag is set, in ascending order.
QList<int> askedCards() {
    QList<int> asked;
    for (int n = 1; n <= ResourceCatalogue::kCardCount; ++n)
        if (mGlobals::bAlreadyAsked[std::size_t(n)])
            asked.append(n);
    return asked;
}

QRadioButton* answerButton(MainGame* window, int number) {
    const std::array<QRadioButton*, 4> buttons = {window->RadioButton1(), window->RadioButton2(),
                                                  window->RadioButton3(), window->RadioButton4()};
    // number must be 1 to 4; any other value indexes outside the array.
    return buttons[std::size_t(number - 1)];
}

// Counts the checked answer buttons; a working exclusive group gives 0 or 1.
int checkedButtons(MainGame* window) {
    int checked = 0;
    for (int number = 1; number <= 4; ++number)
        checked += answerButton(window, number)->isChecked() ? 1 : 0;
    return checked;
}

// Opens the round window and makes its first deal at once instead of 50 ms later.
MainGame* openRoundAndDeal() {
    // Stopping Timer2 first keeps its 50 ms single shot from dealing a second time once an event
    // loop runs.
    MainGame* window = MainGame::instance();
    window->Timer2()->stop();
    window->Timer2_Action();
    return window;
}

void chooseAnswer(MainGame* window, bool right) {
    const int correct = window->iCorrectAnswerIs;
    // correct % 4 + 1 never equals correct: 4 gives 1 and 2 gives 3, so a wrong choice is always a
    // different button.
    answerButton(window, right ? correct : correct % 4 + 1)->setChecked(true);
}

// Lets the window system report the new window as shown, as it has long done when a round's first card
// comes; until then nothing is painted. The first deal waits.
bool putOnScreen(MainGame* window) {
    // Stopped before events are processed, so the first deal cannot happen here.
    window->Timer2()->stop();
    QCoreApplication::processEvents();
    // Paint events reach the canvas only once the window is exposed, so the paint-counting tests
    // verify this first.
    return window->windowHandle()->isExposed();
}

// The next control that Tab moves to.
QWidget* nextTabStop(QWidget* widget) {
    // Follows the focus chain and skips widgets without Tab focus. Returns the widget itself when
    // no other one takes Tab.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

void setTextColour(QLabel* label, const QColor& colour) {
    // The palette is copied, changed and set back, because label->palette() returns a constant
    // reference.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QWidget* control(MainGame* window, const QString& name) {
    // Rebuilt on each call; the geometry and font rows name their control by string.
    const std::map<QString, QWidget*> controls = {
        {QStringLiteral("Canvas1"), window->Canvas1()},
        {QStringLiteral("Canvas2"), window->Canvas2()},
        {QStringLiteral("Canvas3"), window->Canvas3()},
        {QStringLiteral("Canvas4"), window->Canvas4()},
        {QStringLiteral("Canvas5"), window->Canvas5()},
        {QStringLiteral("Canvas6"), window->Canvas6()},
        {QStringLiteral("StaticText1"), window->StaticText1()},
        {QStringLiteral("StaticText2"), window->StaticText2()},
        {QStringLiteral("StaticText3"), window->StaticText3()},
        {QStringLiteral("StaticText4"), window->StaticText4()},
        {QStringLiteral("StaticText5"), window->StaticText5()},
        {QStringLiteral("Placard1"), window->Placard1()},
        {QStringLiteral("PushButton1"), window->PushButton1()},
        {QStringLiteral("RadioButton1"), window->RadioButton1()},
        {QStringLiteral("RadioButton2"), window->RadioButton2()},
        {QStringLiteral("RadioButton3"), window->RadioButton3()},
        {QStringLiteral("RadioButton4"), window->RadioButton4()},
    };
    const auto found = controls.find(name);
    // An unknown name gives nullptr, which geometry() checks with QVERIFY before use.
    return found == controls.end() ? nullptr : found->second;
}

}  // namespace

// ---- The window as built and opened -----------------------------------------------------------------------

void RoundWindowTest::init() { resetProgramState(); }

// The set-up window is moved to (0, 0) and made active first, to show that the round window
// centres on the screen and not on the window in front.
void RoundWindowTest::windowSettings() {
    RoundFixture fixture;
    // The set-up window in front, away from the middle of the screen: the round window still opens there.
    wDrillParam* setup = wDrillParam::instance();
    setup->move(0, 0);
    QApplication::setActiveWindow(setup);
    MainGame* window = MainGame::instance();
    // (The window frame arrives once the window is shown, which may shift it by a pixel or two.)
    QVERIFY(qAbs(window->frameGeometry().center().x() - window->screen()->availableGeometry().center().x()) <=
            2);
    QCOMPARE(window->windowTitle(), QStringLiteral("Practice"));
    QCOMPARE(window->content()->size(), QSize(1000, 700));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->isVisible());

    // The shared menu bar stands above the content, with the shared actions.
    const QList<QAction*> menus = window->menuBar()->actions();
    // Two menus on the bar. The first holds End this Round, the same QAction the shared Menu hands
    // out by name.
    QCOMPARE(menus.size(), 2);
    QVERIFY(menus.front()->menu()->actions().contains(window->FileEndThisRound()));
    QCOMPARE(window->FileEndThisRound(), Menu::instance().item(QStringLiteral("FileEndThisRound")));
}

// Canvas2 and Canvas5 start at x = -27, and Canvas3 and Canvas6 run from 985 to 1059, so the
// strips stick out past the 1000-pixel content on both sides. Canvas5 starts at 402, the height of
// Canvas2. Canvas6 starts at 400, so it overlaps the 409-pixel Canvas3 by 9 pixels, which
// initialState checks the stacking of.
void RoundWindowTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // in window content coordinates
    QTest::newRow("Canvas2") << "Canvas2" << QRect(-27, 0, 50, 402);
    QTest::newRow("Canvas1") << "Canvas1" << QRect(45, 89, 800, 600);
    QTest::newRow("StaticText5") << "StaticText5" << QRect(45, 96, 800, 66);
    QTest::newRow("Placard1") << "Placard1" << QRect(851, 187, 128, 410);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(857, 285, 116, 86);
    QTest::newRow("StaticText2") << "StaticText2" << QRect(857, 379, 116, 95);
    QTest::newRow("StaticText3") << "StaticText3" << QRect(857, 195, 116, 77);
    QTest::newRow("StaticText4") << "StaticText4" << QRect(857, 482, 116, 100);
    QTest::newRow("PushButton1") << "PushButton1" << QRect(638, 35, 160, 32);
    QTest::newRow("Canvas3") << "Canvas3" << QRect(985, 0, 74, 409);
    QTest::newRow("RadioButton1") << "RadioButton1" << QRect(122, 28, 253, 24);
    QTest::newRow("RadioButton2") << "RadioButton2" << QRect(122, 53, 253, 24);
    QTest::newRow("RadioButton3") << "RadioButton3" << QRect(379, 28, 253, 24);
    QTest::newRow("RadioButton4") << "RadioButton4" << QRect(379, 53, 253, 24);
    QTest::newRow("Canvas4") << "Canvas4" << QRect(864, 8, 95, 170);
    QTest::newRow("Canvas5") << "Canvas5" << QRect(-27, 402, 50, 402);
    QTest::newRow("Canvas6") << "Canvas6" << QRect(985, 400, 74, 409);
}

void RoundWindowTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    QWidget* widget = control(window, name);
    QVERIFY(widget);
    // Maps the widget's origin up through nested parents. StaticText5 lies inside Canvas1, so (45,
    // 96) is Canvas1's (45, 89) plus (0, 7) within it.
    QCOMPARE(QRect(widget->mapTo(window->content(), QPoint(0, 0)), widget->size()), rect);
    // Every control in the layout must open enabled.
    QVERIFY(widget->isEnabled());
}

// Nine controls use the base size plus 6 pixels: 12 gives 18 and 9 gives 15. StaticText5 stays at
// 48 pixels for either base size.
void RoundWindowTest::fontsFromAppearanceUpdate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");  // the program's font
    QTest::addColumn<int>("baseSize");    // the program's base text size
    QTest::addColumn<int>("pixelSize");
    // The start-up settings give the layout's own sizes; other ones show that the sizes follow the base size,
    // except for the correct-answer label.
    const std::array<std::tuple<const char*, int, int>, 2> settings{
        {{"Arial", 12, 18}, {"Liberation Serif", 9, 15}}};
    for (const auto& [family, baseSize, size] : settings) {
        for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                 "PushButton1", "StaticText1", "StaticText2", "StaticText3", "StaticText4"})
            QTest::addRow("%s, %s %d", name, family, baseSize)
                << QString::fromLatin1(name) << QString::fromLatin1(family) << baseSize << size;
        QTest::addRow("StaticText5, %s %d", family, baseSize)
            << QStringLiteral("StaticText5") << QString::fromLatin1(family) << baseSize << 48;
    }
}

void RoundWindowTest::fontsFromAppearanceUpdate() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, baseSize);
    QFETCH(int, pixelSize);
    RoundFixture fixture;
    // Written before instance() opens the window, so its appearance update reads these values.
    mGlobals::sTheFont = family;
    mGlobals::iTheFontSize = baseSize;
    QWidget* widget = control(MainGame::instance(), name);
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
}

// No event loop runs before these checks, so Timer2 has not dealt. Every value is the one from
// before the first card.
void RoundWindowTest::initialState() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    QCOMPARE(window->iCorrectAnswerIs, 0);
    QCOMPARE(window->iAnswer, 0);
    QCOMPARE(window->bAnswerGood, false);
    QCOMPARE(window->iTimerLoopCounter, 0);
    for (int number = 1; number <= 4; ++number) {
        QCOMPARE(answerButton(window, number)->text(), QStringLiteral("-"));
        QVERIFY(answerButton(window, number)->isEnabled());
    }
    QCOMPARE(checkedButtons(window), 0);
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Enter"));
    QVERIFY(window->StaticText5()->isHidden());
    QCOMPARE(textColour(window->StaticText5()), QColor(Qt::white));
    QCOMPARE(window->StaticText5()->alignment(), Qt::AlignCenter);
    QVERIFY(!window->Canvas1()->backdrop());

    // The backdrops must have loaded from the fixture's files, or the equality checks below would
    // compare nulls.
    QVERIFY(MusicNotesBackdrop());
    for (platform::Canvas* strip :
         {window->Canvas2(), window->Canvas3(), window->Canvas5(), window->Canvas6()})
        QCOMPARE(strip->backdrop(), MusicNotesBackdrop());
    QVERIFY(pTitle_Vertical());
    QCOMPARE(window->Canvas4()->backdrop(), pTitle_Vertical());

    // Later controls lie above earlier ones where they overlap.
    const QObjectList stack = window->content()->children();
    QVERIFY(stack.indexOf(window->Canvas6()) > stack.indexOf(window->Canvas3()));
    // StaticText5 and StaticText1 must sit inside the card canvas and the placard, not beside
    // them.
    QCOMPARE(window->StaticText5()->parentWidget(), window->Canvas1());
    QCOMPARE(window->StaticText1()->parentWidget(), window->Placard1());

    // Keyboard focus: the button, then the answers in their order.
    QCOMPARE(nextTabStop(window->PushButton1()), window->RadioButton1());
    QCOMPARE(nextTabStop(window->RadioButton1()), window->RadioButton2());
    QCOMPARE(nextTabStop(window->RadioButton2()), window->RadioButton3());
    QCOMPARE(nextTabStop(window->RadioButton3()), window->RadioButton4());
}

void RoundWindowTest::opening_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("timed");
    QTest::newRow("10 questions, timed") << 10 << true;
    QTest::newRow("25 questions, untimed") << 25 << false;
    QTest::newRow("50 questions, timed") << 50 << true;
}

// Timer1 is the once-a-second clock and runs only in a timed round. Timer2 is the 50 ms single
// shot for the first deal. Timer3 runs at 150 ms and is idle at opening. Timer4 repeats every 100
// ms from the start.
void RoundWindowTest::opening() {
    QFETCH(int, remaining);
    QFETCH(bool, timed);
    RoundFixture fixture;
    // Both are set to the round length, as Begin leaves them.
    mGlobals::iTotalQuestions = mGlobals::iQuestionsRemaining = remaining;
    mGlobals::bIsTimerOn = timed;
    MainGame* window = MainGame::instance();

    QCOMPARE(window->StaticText1()->text(), QStringLiteral("Question Number: 1"));
    QCOMPARE(window->StaticText2()->text(), QStringLiteral("Questions Remaining: %1").arg(remaining));
    QCOMPARE(window->StaticText3()->text(), QStringLiteral("Score: 0"));
    QCOMPARE(window->StaticText4()->text(), QStringLiteral("Time: 0"));
    QCOMPARE(window->StaticText4()->isHidden(), !timed);
    QCOMPARE(window->Timer1()->isActive(), timed);
    QCOMPARE(window->Timer1()->interval(), 1000);
    QVERIFY(!window->Timer1()->isSingleShot());

    QVERIFY(window->Timer2()->isActive());
    QVERIFY(window->Timer2()->isSingleShot());
    QCOMPARE(window->Timer2()->interval(), 50);
    QVERIFY(!window->Timer3()->isActive());
    QCOMPARE(window->Timer3()->interval(), 150);
    QVERIFY(window->Timer4()->isActive());
    QVERIFY(!window->Timer4()->isSingleShot());
    QCOMPARE(window->Timer4()->interval(), 100);
}

// Covers three activations: before any card exists, at the start of a later round, and in the
// middle of a round.
void RoundWindowTest::activationPutsTheLastCardBack() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    // mGlobals::p is still null from the fixture, so there is no picture to show.
    window->Event_Activate();  // the first round after start-up: no card yet
    QVERIFY(!window->Canvas1()->backdrop());

    // A later round shows the previous round's last card until its first deal.
    mGlobals::p = ResourceCatalogue::cardPicture(5);
    QVERIFY(mGlobals::p);
    window->Event_Activate();
    QCOMPARE(window->Canvas1()->backdrop(), mGlobals::p);

    // Back in front during the round: the current card again.
    window->Timer2_Action();
    window->Canvas1()->setBackdrop(nullptr);
    window->Event_Activate();
    QCOMPARE(window->Canvas1()->backdrop(), ResourceCatalogue::cardPicture(cardOnView()));
}

// instance() creates the window only when none is open and otherwise returns the open one. After
// closeWindow, openInstance() is null until instance() is called again.
void RoundWindowTest::oneWindowThroughTheGetter() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    QCOMPARE(MainGame::instance(), window);
    QCOMPARE(MainGame::openInstance(), window);
    // The appearance update reached the window through the getter while it opened: still only one.
    QCOMPARE(platform::Window::openWindows().size(), 1);
    window->closeWindow();
    QVERIFY(!MainGame::openInstance());
    MainGame* next = MainGame::instance();
    QCOMPARE(MainGame::openInstance(), next);
    QCOMPARE(platform::Window::openWindows().size(), 1);
}

// ---- One card on the view ---------------------------------------------------------------------------------

void SetQuestionTest::init() { resetProgramState(); }

// 1 and 88 are the first and last cards. 0, 89 and -1 must be refused.
void SetQuestionTest::cardNumbers_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first card") << 1 << true << true;
    QTest::newRow("last card") << 88 << true << true;
    QTest::newRow("a card, sound off") << 42 << false << true;
    QTest::newRow("zero") << 0 << true << false;
    QTest::newRow("89") << 89 << true << false;
    QTest::newRow("negative") << -1 << true << false;
}

void SetQuestionTest::cardNumbers() {
    QFETCH(int, n);
    QFETCH(bool, soundOn);
    QFETCH(bool, shown);
    RoundFixture fixture;
    mGlobals::bSoundOn = soundOn;
    MainGame* window = MainGame::instance();
    window->iCorrectAnswerIs = 3;
    mGlobals::sAnswerWas = QStringLiteral("earlier");
    // Records the engine state after exactly one randomReal() draw, then restores it. A refused
    // card must still use up that one draw.
    const std::mt19937 saved = platform::randomEngine();
    platform::randomReal();
    const std::mt19937 afterOneDraw = platform::randomEngine();
    platform::randomEngine() = saved;

    QCOMPARE(RoundAccess::setQuestion(window, n), shown);

    if (!shown) {
        // A refused number leaves iCorrectAnswerIs at 0 (it was 3), clears mGlobals::p, and leaves
        // sAnswerWas, the captions and the sounds as they were.
        QCOMPARE(window->iCorrectAnswerIs, 0);
        QCOMPARE(mGlobals::sAnswerWas, QStringLiteral("earlier"));
        QVERIFY(!mGlobals::p);
        QVERIFY(!window->Canvas1()->backdrop());
        QCOMPARE(window->RadioButton1()->text(), QStringLiteral("-"));
        QCOMPARE(fixture.sounds.totalPlays(), 0);
        QVERIFY(platform::randomEngine() == afterOneDraw);
        return;
    }
    // For a shown card, the title goes to sAnswerWas and the correct caption goes to the button
    // that iCorrectAnswerIs names.
    const CardBank::Card* card = CardBank::card(n);
    QCOMPARE(mGlobals::sAnswerWas, QString::fromLatin1(card->title));
    QVERIFY(mGlobals::p);
    QCOMPARE(mGlobals::p, ResourceCatalogue::cardPicture(n));
    QCOMPARE(window->Canvas1()->backdrop(), mGlobals::p);
    QVERIFY(window->iCorrectAnswerIs >= 1 && window->iCorrectAnswerIs <= 4);
    QCOMPARE(answerButton(window, window->iCorrectAnswerIs)->text(),
             QString::fromLatin1(card->correctCaption));
    // The four captions are one of the card's arrangements, the one whose correct button was stored.
    bool matched = false;
    for (const CardBank::Arrangement& arrangement : card->arrangements) {
        bool same = arrangement.correctButton == window->iCorrectAnswerIs;
        for (int b = 0; b < 4; ++b)
            same =
                same && answerButton(window, b + 1)->text() == QString::fromLatin1(arrangement.captions[b]);
        matched = matched || same;
    }
    QVERIFY(matched);
    // A shown card plays the shuffle sound once when sound is on, and nothing else.
    QCOMPARE(fixture.sounds.plays(kShuffle), soundOn ? 1 : 0);
    QCOMPARE(fixture.sounds.totalPlays(), soundOn ? 1 : 0);
}

// Draws u ahead, restores the engine, and expects arrangement int(u * 4 + 1). For example, u =
// 0.62 gives 3.48, so arrangement 3 (index 2). Any u in [0, 1) gives 1 to 4. Cards 15 and 42 take
// turns.
void SetQuestionTest::arrangementIsTheWholePartOfFourUPlusOne() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    for (int call = 0; call < 40; ++call) {
        const int n = call % 2 ? 15 : 42;
        const std::mt19937 saved = platform::randomEngine();
        const double u = platform::randomReal();
        platform::randomEngine() = saved;
        const int expected = int(u * 4.0 + 1.0);

        QVERIFY(RoundAccess::setQuestion(window, n));
        const CardBank::Arrangement& arrangement = CardBank::card(n)->arrangements[std::size_t(expected - 1)];
        QCOMPARE(window->iCorrectAnswerIs, arrangement.correctButton);
        for (int b = 0; b < 4; ++b)
            QCOMPARE(answerButton(window, b + 1)->text(), QString::fromLatin1(arrangement.captions[b]));
    }
}

void SetQuestionTest::everyArrangementComesUp() {
    // Card 15 keeps its correct caption on a different button in each arrangement.
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    // Indexed by iCorrectAnswerIs; slot 0 counts refused calls and must stay 0.
    std::array<int, 5> byButton{};
    for (int call = 0; call < 800; ++call) {
        QVERIFY(RoundAccess::setQuestion(window, 15));
        ++byButton[std::size_t(window->iCorrectAnswerIs)];
    }
    QCOMPARE(byButton[0], 0);
    // 800 calls give about 200 per button; each count must lie strictly between 150 and 250.
    for (int button = 1; button <= 4; ++button)
        QVERIFY2(byButton[std::size_t(button)] > 150 && byButton[std::size_t(button)] < 250,
                 qPrintable(QStringLiteral("button %1: %2").arg(button).arg(byButton[std::size_t(button)])));
}

void SetQuestionTest::missingPictureShowsNoPicture() {
    RoundFixture fixture;
    // Card 7 loses its picture file, while card 3 keeps its own.
    fixture.folder.removeResource(QStringLiteral("p7.bmp"));
    MainGame* window = MainGame::instance();
    QVERIFY(RoundAccess::setQuestion(window, 3));
    QVERIFY(window->Canvas1()->backdrop());

    // The card is still asked, with its title and captions, but the canvas shows no picture, and
    // the previous card's picture is gone too.
    QVERIFY(RoundAccess::setQuestion(window, 7));
    QVERIFY(!window->Canvas1()->backdrop());
    QVERIFY(!mGlobals::p);
    QCOMPARE(mGlobals::sAnswerWas, QString::fromLatin1(CardBank::card(7)->title));
    QCOMPARE(answerButton(window, window->iCorrectAnswerIs)->text(),
             QString::fromLatin1(CardBank::card(7)->correctCaption));
}

namespace {
// Counts paint events on the watched widget and always returns false, so every event still reaches
// it.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
}  // namespace

void SetQuestionTest::canvasIsPaintedBeforeTheCallReturns() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    // Without exposure no paint event would come, and the count would stay 0.
    QVERIFY(putOnScreen(window));
    PaintCounter counter;
    window->Canvas1()->installEventFilter(&counter);
    for (int flip = 1; flip <= 3; ++flip) {
        QVERIFY(RoundAccess::setQuestion(window, 20 + flip));
        // A count of flip after each call shows that setQuestion paints synchronously rather than
        // scheduling an update.
        QCOMPARE(counter.paints, flip);  // no event loop ran in between
    }
    window->Canvas1()->removeEventFilter(&counter);
}

void SetQuestionTest::oneFlipBenchmark() {
    // Cards as large as the card view.
    RoundFixture fixture(QSize(800, 600));
    MainGame* window = MainGame::instance();
    QVERIFY(putOnScreen(window));
    // Every picture is checked as present before the measured loop.
    for (int n = 1; n <= ResourceCatalogue::kCardCount; ++n)
        QVERIFY(ResourceCatalogue::cardPicture(n));
    QCOMPARE(ResourceCatalogue::cardPicture(1)->size(), QSize(800, 600));
    int n = 0;
    QBENCHMARK {
        n = n % ResourceCatalogue::kCardCount + 1;
        RoundAccess::setQuestion(window, n);
    }
    // After the benchmark's last run the canvas shows the last card set.
    QCOMPARE(window->Canvas1()->backdrop(), ResourceCatalogue::cardPicture(n));
}

// ---- Dealing, answering, scoring ------------------------------------------------------------------------

void AnswerTest::init() { resetProgramState(); }

// The first deal, made by Timer2 through the event loop, flips five times but never calls the
// pause observer.
void AnswerTest::firstDealComesFromItsTimerWithoutPauses() {
    RoundFixture fixture;
    mGlobals::iFlipShuffle = 5;
    int pauses = 0;
    PauseWatch watch([&pauses] { ++pauses; });
    MainGame* window = MainGame::instance();
    QCOMPARE(window->iCorrectAnswerIs, 0);

    // Runs the event loop until Timer3 starts, which happens once the first deal has finished
    // (Timer2 fires after 50 ms).
    QTRY_VERIFY(window->Timer3()->isActive());

    QCOMPARE(pauses, 0);
    QCOMPARE(fixture.sounds.plays(kShuffle), 5);
    QVERIFY(!window->Timer2()->isActive());
    QCOMPARE(window->Timer3()->interval(), 150);
    QVERIFY(!window->Timer3()->isSingleShot());
    const int card = cardOnView();
    QVERIFY(card >= 1);
    // Only the card left on view is marked as asked, however many flips came before it.
    QCOMPARE(askedCards(), QList<int>{card});
    QCOMPARE(answerButton(window, window->iCorrectAnswerIs)->text(),
             QString::fromLatin1(CardBank::card(card)->correctCaption));
}

// The last row reaches the dealing press through the Continue path instead of a right answer.
void AnswerTest::buttonDealsPauseAfterEachFlipAndMarkOnlyTheLast_data() {
    QTest::addColumn<int>("flips");
    QTest::addColumn<bool>("afterContinue");
    QTest::newRow("one flip, after a right answer") << 1 << false;
    QTest::newRow("8 flips, after a right answer") << 8 << false;
    QTest::newRow("15 flips, after a right answer") << 15 << false;
    QTest::newRow("15 flips, after Continue") << 15 << true;
}

void AnswerTest::buttonDealsPauseAfterEachFlipAndMarkOnlyTheLast() {
    QFETCH(int, flips);
    QFETCH(bool, afterContinue);
    RoundFixture fixture;
    mGlobals::iFlipShuffle = flips;
    QList<int> flipped;  // the card on view at each pause
    PauseWatch watch([&] {
        fixture.sounds.order.append(kPause);
        flipped.append(cardOnView());
    });
    MainGame* window = openRoundAndDeal();
    QVERIFY(flipped.isEmpty());
    const QList<int> askedBefore = askedCards();

    // With afterContinue, a wrong choice and one press show the miss, and the next press deals.
    // Otherwise a right answer deals on its own press.
    chooseAnswer(window, !afterContinue);
    if (afterContinue)
        window->PushButton1_Action();  // the miss
    // Cleared just before the dealing press. That press plays the correct-answer sound on the
    // right-answer path, which is why kCorrect is removed below.
    fixture.sounds.order.clear();
    window->PushButton1_Action();  // the press that deals

    // Each flip shows, sounds and pauses, the last one included.
    QStringList expectedOrder;
    for (int flip = 0; flip < flips; ++flip)
        expectedOrder << kShuffle << kPause;
    QStringList order = fixture.sounds.order;
    order.removeAll(kCorrect);
    QCOMPARE(order, expectedOrder);
    QCOMPARE(flipped.size(), flips);
    // The last pause comes after the last flip, while the card that stays on view is shown.
    QCOMPARE(flipped.back(), cardOnView());

    // Only the card left on the view is marked; the flips before it may come up again later.
    QList<int> expected = askedBefore;
    expected.append(cardOnView());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(askedCards(), expected);
    for (int card : flipped)
        QCOMPARE(mGlobals::bAlreadyAsked[std::size_t(card)],
                 card == cardOnView() || askedBefore.contains(card));
}

// Starting from question 4 of 10 with 7 remaining: a right answer gives score 4, 6 remaining,
// question 5 and one deal. A miss drops remaining to 6 but keeps question 4 until Continue, which
// then deals. At question 10, a right answer still deals once more before the results window
// opens. Continue after a last miss opens it without a deal.
void AnswerTest::enterContinueCycle_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("scoreBefore");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QStringList>("presses");  // "none": no choice; "right"/"wrong": choose, then press
    QTest::addColumn<QString>("caption");      // of the button afterwards; empty: the round has ended
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("questionNumber");
    QTest::addColumn<int>("deals");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("results");  // the results window asked for

    const QStringList none{QStringLiteral("none")};
    const QStringList right{QStringLiteral("right")};
    const QStringList wrong{QStringLiteral("wrong")};
    const QStringList wrongThenContinue{QStringLiteral("wrong"), QStringLiteral("continue")};
    QTest::newRow("no choice, sound on: beep only")
        << 10 << 4 << 3 << true << none << "Enter" << 3 << 7 << 4 << 0 << 1 << "";
    QTest::newRow("no choice, sound off: nothing")
        << 10 << 4 << 3 << false << none << "Enter" << 3 << 7 << 4 << 0 << 0 << "";
    QTest::newRow("right") << 10 << 4 << 3 << true << right << "Enter" << 4 << 6 << 5 << 1 << 0 << "";
    // After a right answer the choice is cleared, so the following press with nothing chosen
    // beeps.
    QTest::newRow("right clears the choice")
        << 10 << 4 << 3 << true << QStringList{"right", "none"} << "Enter" << 4 << 6 << 5 << 1 << 1 << "";
    QTest::newRow("miss") << 10 << 4 << 3 << true << wrong << "Continue" << 3 << 6 << 4 << 0 << 0 << "";
    QTest::newRow("miss, then Continue")
        << 10 << 4 << 3 << true << wrongThenContinue << "Enter" << 3 << 6 << 5 << 1 << 0 << "";
    QTest::newRow("last right, perfect: one more deal, EndGame")
        << 10 << 10 << 9 << true << right << "" << 10 << 0 << 11 << 1 << 0 << "EndGame";
    QTest::newRow("last right after a miss: wResults2")
        << 10 << 10 << 8 << true << right << "" << 9 << 0 << 11 << 1 << 0 << "wResults2";
    QTest::newRow("last missed: Continue ends without a deal")
        << 10 << 10 << 9 << true << wrongThenContinue << "" << 9 << 0 << 11 << 0 << 0 << "wResults2";
    QTest::newRow("last two right of 25: EndGame") << 25 << 24 << 23 << true << QStringList{"right", "right"}
                                                   << "" << 25 << 0 << 26 << 2 << 0 << "EndGame";
}

void AnswerTest::enterContinueCycle() {
    QFETCH(int, total);
    QFETCH(int, question);
    QFETCH(int, scoreBefore);
    QFETCH(bool, soundOn);
    QFETCH(QStringList, presses);
    QFETCH(QString, caption);
    QFETCH(int, score);
    QFETCH(int, remaining);
    QFETCH(int, questionNumber);
    QFETCH(int, deals);
    QFETCH(int, beeps);
    QFETCH(QString, results);
    RoundFixture fixture;
    // The round as it stands after question - 1 answers.
    mGlobals::iTotalQuestions = total;
    mGlobals::iQuestionNumber = question;
    // The remaining count includes the current question: total 10 at question 4 gives 7.
    mGlobals::iQuestionsRemaining = total - question + 1;
    mGlobals::iScore = scoreBefore;
    QPointer<MainGame> window = openRoundAndDeal();
    // The labels are set by hand to match the mid-round globals written above.
    window->StaticText1()->setText(QStringLiteral("Question Number: %1").arg(question));
    window->StaticText3()->setText(QStringLiteral("Score: %1").arg(scoreBefore));
    // Counted after the opening deal, so only the presses below are measured.
    const int shufflesBefore = fixture.sounds.plays(kShuffle);
    const int askedBefore = int(askedCards().size());
    // Sound is switched here, after the opening deal has played with sound on.
    mGlobals::bSoundOn = soundOn;

    for (const QString& press : presses) {
        QVERIFY(MainGame::openInstance());
        if (press == QLatin1String("right") || press == QLatin1String("wrong"))
            chooseAnswer(window, press == QLatin1String("right"));
        window->PushButton1_Action();
    }

    QCOMPARE(mGlobals::iScore, score);
    QCOMPARE(mGlobals::iQuestionsRemaining, remaining);
    QCOMPARE(mGlobals::iQuestionNumber, questionNumber);
    // Each deal plays one shuffle per flip: with the fixture's 3 flips, two deals give 6.
    QCOMPARE(fixture.sounds.plays(kShuffle) - shufflesBefore, soundOn ? deals * mGlobals::iFlipShuffle : 0);
    QCOMPARE(int(askedCards().size()) - askedBefore, deals);
    QCOMPARE(fixture.sounds.beeps, beeps);
    QCOMPARE(fixture.sounds.plays(kCorrect), soundOn ? int(presses.count(QStringLiteral("right"))) : 0);
    QCOMPARE(fixture.sounds.plays(kWrong), soundOn ? int(presses.count(QStringLiteral("wrong"))) : 0);
    QVERIFY(fixture.messages.texts.isEmpty());

    QCOMPARE(EndGame::openInstance() != nullptr, results == QLatin1String("EndGame"));
    QCOMPARE(wResults2::openInstance() != nullptr, results == QLatin1String("wResults2"));
    // QPointer goes null when the window is deleted. It still holds the window because deletion
    // waits for the event loop.
    QVERIFY(window);  // closed, but deleted only when the event loop comes round again
    if (!results.isEmpty()) {
        QVERIFY(!MainGame::openInstance());
        QVERIFY(window->isClosed());
        // The label never shows a number above the round length.
        QCOMPARE(window->StaticText1()->text(), QStringLiteral("Question Number: %1").arg(total));
        return;
    }
    QCOMPARE(MainGame::openInstance(), window.data());
    QCOMPARE(window->PushButton1()->text(), caption);
    QCOMPARE(window->StaticText2()->text(), QStringLiteral("Questions Remaining: %1").arg(remaining));
    QCOMPARE(window->StaticText1()->text(), QStringLiteral("Question Number: %1").arg(questionNumber));
    QCOMPARE(window->StaticText3()->text(), QStringLiteral("Score: %1").arg(score));
    // In the Continue state the correct caption shows, the chosen button stays checked and every
    // answer button is disabled.
    const bool continuing = caption == QLatin1String("Continue");
    QCOMPARE(window->StaticText5()->isHidden(), !continuing);
    QCOMPARE(checkedButtons(window), continuing ? 1 : 0);
    for (int number = 1; number <= 4; ++number)
        QCOMPARE(answerButton(window, number)->isEnabled(), !continuing);
}

void AnswerTest::missShowsTheCorrectCaption() {
    RoundFixture fixture;
    MainGame* window = openRoundAndDeal();
    // Replaces the dealt card with card 42, so the expected caption and title are known.
    QVERIFY(RoundAccess::setQuestion(window, 42));
    const int correct = window->iCorrectAnswerIs;
    const int chosen = correct % 4 + 1;
    answerButton(window, chosen)->setChecked(true);
    window->PushButton1_Action();

    QCOMPARE(window->iAnswer, chosen);
    QCOMPARE(window->bAnswerGood, false);
    QVERIFY(!window->StaticText5()->isHidden());
    QCOMPARE(window->StaticText5()->text(), answerButton(window, correct)->text());
    QCOMPARE(window->StaticText5()->text(), QString::fromLatin1(CardBank::card(42)->correctCaption));
    QVERIFY(answerButton(window, chosen)->isChecked());
    // Each missed card adds its title followed by a carriage return.
    QCOMPARE(mGlobals::sIncorrectListing, QString::fromLatin1(CardBank::card(42)->title) + QLatin1Char('\r'));

    // Continue takes the caption away again and deals the next card.
    window->PushButton1_Action();
    QVERIFY(window->StaticText5()->isHidden());
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Enter"));
}

void AnswerTest::enterWithNoCardOnViewDoesNothing_data() {
    QTest::addColumn<int>("chosen");  // 0: none
    QTest::newRow("nothing chosen") << 0;
    QTest::newRow("a dash chosen") << 2;
}

// Leftovers from an earlier round are in the globals, but no card has been dealt here, so
// iCorrectAnswerIs is 0. Enter must do nothing at all, not even the beep it gives with a card on
// view and nothing chosen.
void AnswerTest::enterWithNoCardOnViewDoesNothing() {
    QFETCH(int, chosen);
    RoundFixture fixture;
    // The previous round's last card is still in the drill state.
    mGlobals::sAnswerWas = QStringLiteral("Bass Clef - C");
    mGlobals::p = ResourceCatalogue::cardPicture(50);
    MainGame* window = MainGame::instance();
    // Stopped so the first deal never comes during this test.
    window->Timer2()->stop();
    if (chosen)
        answerButton(window, chosen)->setChecked(true);
    const int playsBefore = fixture.sounds.totalPlays();

    window->PushButton1_Action();

    QCOMPARE(fixture.sounds.beeps, 0);
    QCOMPARE(fixture.sounds.totalPlays(), playsBefore);
    QCOMPARE(mGlobals::iScore, 0);
    QCOMPARE(mGlobals::iQuestionsRemaining, 10);
    QCOMPARE(mGlobals::iQuestionNumber, 1);
    QVERIFY(mGlobals::sIncorrectListing.isEmpty());
    QCOMPARE(window->iAnswer, 0);
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Enter"));
    QVERIFY(window->StaticText5()->isHidden());
}

// Finds the Return and the keypad Enter shortcuts and fires each. With nothing chosen, each one
// gives one beep.
void AnswerTest::returnPressesEnter() {
    RoundFixture fixture;
    MainGame* window = openRoundAndDeal();
    int keys = 0;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        const QKeySequence key = shortcut->key();
        if (key != QKeySequence(Qt::Key_Return) && key != QKeySequence(Qt::Key_Enter))
            continue;
        ++keys;
        emit shortcut->activated();  // nothing chosen: the beep of the Enter button
        QCOMPARE(fixture.sounds.beeps, keys);
    }
    QCOMPARE(keys, 2);
    chooseAnswer(window, true);
    // With the right answer chosen, firing the first shortcut child scores one point.
    emit window->findChildren<QShortcut*>().front()->activated();
    QCOMPARE(mGlobals::iScore, 1);
}

void AnswerTest::clearAnswerLeavesNoButtonChecked_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("disabled");
    for (int chosen = 1; chosen <= 4; ++chosen) {
        QTest::addRow("button %d", chosen) << chosen << false;
        QTest::addRow("button %d, disabled after a miss", chosen) << chosen << true;
    }
}

// Clears the choice both in the normal state and in the disabled state after a miss.
void AnswerTest::clearAnswerLeavesNoButtonChecked() {
    QFETCH(int, chosen);
    QFETCH(bool, disabled);
    RoundFixture fixture;
    MainGame* window = openRoundAndDeal();
    answerButton(window, chosen)->setChecked(true);
    for (int number = 1; number <= 4; ++number)
        answerButton(window, number)->setEnabled(!disabled);
    const int bleeps = fixture.sounds.plays(kBleep);

    RoundAccess::clearAnswer(window);

    QCOMPARE(checkedButtons(window), 0);
    // The choice sound plays only when a button becomes checked, so clearing plays nothing.
    QCOMPARE(fixture.sounds.plays(kBleep), bleeps);  // a button turned off plays nothing
    // Still one group afterwards.
    for (int number = 1; number <= 4; ++number)
        answerButton(window, number)->setEnabled(true);
    // Checking one button and then another must leave one checked, so clearing must not break the
    // buttons' exclusivity.
    window->RadioButton1()->setChecked(true);
    window->RadioButton4()->setChecked(true);
    QCOMPARE(checkedButtons(window), 1);
}

void AnswerTest::choosingAnAnswerClicks_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("soundOn");
    for (int button = 1; button <= 4; ++button) {
        QTest::addRow("button %d, sound on", button) << button << true;
        QTest::addRow("button %d, sound off", button) << button << false;
    }
}

// Each newly checked answer plays the bleep once when sound is on. The system beep counter stays
// untouched.
void AnswerTest::choosingAnAnswerClicks() {
    QFETCH(int, button);
    QFETCH(bool, soundOn);
    RoundFixture fixture;
    mGlobals::bSoundOn = soundOn;
    MainGame* window = openRoundAndDeal();
    answerButton(window, button)->setChecked(true);
    QCOMPARE(fixture.sounds.plays(kBleep), soundOn ? 1 : 0);
    // Moving to another answer: only the newly chosen one sounds.
    answerButton(window, button % 4 + 1)->setChecked(true);
    QCOMPARE(fixture.sounds.plays(kBleep), soundOn ? 2 : 0);
    QCOMPARE(fixture.sounds.beeps, 0);
}

// The listing must hold each missed title once, in the order of the misses, with a carriage return
// after each. Cards 30 and 35 share a title, which appears once. A title that contains another
// one, or differs from it in any character, still gets its own entry.
void AnswerTest::missedCardList_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("listing");
    const QString cr = QStringLiteral("\r");
    QTest::newRow("8 then 11: a title inside a longer one")
        << 8 << 11 << "Symbols - Quarter Note Rest" + cr + "Symbols - Quarter Note" + cr;
    QTest::newRow("11 then 8") << 11 << 8
                               << "Symbols - Quarter Note" + cr + "Symbols - Quarter Note Rest" + cr;
    QTest::newRow("30 then 35: the same title once") << 30 << 35 << "Treble Clef - B" + cr;
    QTest::newRow("76 then 86") << 76 << 86 << "Sofege - fa" + cr + "Solfege - fa" + cr;
    QTest::newRow("45 then 50") << 45 << 50 << "Bass Clef - C Below Staff" + cr + "Bass Clef - C" + cr;
}

void AnswerTest::missedCardList() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, listing);
    RoundFixture fixture;
    MainGame* window = openRoundAndDeal();
    // Each card replaces the current one, is missed and is continued past; Continue deals a new
    // card that the next setQuestion replaces.
    for (int card : {first, second}) {
        QVERIFY(RoundAccess::setQuestion(window, card));
        chooseAnswer(window, false);
        window->PushButton1_Action();  // the miss
        window->PushButton1_Action();  // Continue
    }
    QCOMPARE(mGlobals::sIncorrectListing, listing);
}

// ---- Clock, pulse, border strips -------------------------------------------------------------------------

void TimerTest::init() { resetProgramState(); }

// Below 60 the clock shows plain seconds, and from 60 on it shows m:ss with no hours field: 61
// gives 1:01 and 3600 gives 60:00.
void TimerTest::clockText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59") << 59 << "Time: 59";
    QTest::newRow("60") << 60 << "Time: 1:00";
    QTest::newRow("61") << 61 << "Time: 1:01";
    QTest::newRow("70") << 70 << "Time: 1:10";
    QTest::newRow("3599") << 3599 << "Time: 59:59";
    QTest::newRow("3600") << 3600 << "Time: 60:00";
}

void TimerTest::clockText() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    // Set one below the target, so one tick brings it to the row's value.
    mGlobals::iTime = seconds - 1;
    window->Timer1_Action();
    QCOMPARE(mGlobals::iTime, seconds);
    QCOMPARE(window->StaticText4()->text(), text);
}

namespace {
// A message box that notes whether the round clock was still running when it showed.
class ClockWatchingBox final : public platform::MessageBox {
public:
    // Installs itself as the message box for its lifetime and removes itself when destroyed.
    ClockWatchingBox() { platform::installMessageBox(this); }
    ~ClockWatchingBox() override { platform::installMessageBox(nullptr); }
    void show(const QString& text) override {
        texts.append(text);
        MainGame* window = MainGame::openInstance();
        // Notes whether the clock was still running when the message appeared.
        clockRunning.append(window && window->Timer1()->isActive());
    }
    QStringList texts;
    QList<bool> clockRunning;
};
}  // namespace

// A tick that reaches 60000 seconds shows 1000:00 and the round goes on. The tick that reaches
// 60001 ends the program.
void TimerTest::clockLimit_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("quits");
    QTest::newRow("60000: on it goes") << 59999 << false;
    QTest::newRow("60001: one message, then quit") << 60000 << true;
}

void TimerTest::clockLimit() {
    QFETCH(int, before);
    QFETCH(bool, quits);
    RoundFixture fixture;
    ClockWatchingBox box;
    // Creates the application object, whose quitRequested() is checked after the limit is passed.
    App::_NewAppInstance();
    MainGame* window = MainGame::instance();
    mGlobals::iTime = before;
    window->Timer1_Action();

    QCOMPARE(mGlobals::iTime, before + 1);
    if (!quits) {
        QVERIFY(box.texts.isEmpty());
        QCOMPARE(MainGame::openInstance(), window);
        QCOMPARE(window->StaticText4()->text(), QStringLiteral("Time: 1000:00"));
        QVERIFY(window->Timer1()->isActive());
        return;
    }
    QCOMPARE(box.texts, QStringList{QStringLiteral("Timer exceeded 15 hours.  Program will quit.")});
    // The clock was stopped before the message appeared, so no further tick runs while it is up.
    QCOMPARE(box.clockRunning, QList<bool>{false});
    QVERIFY(!MainGame::openInstance());
    // Passing the limit closes every window and requests quit, with exactly one message.
    QVERIFY(platform::Window::openWindows().isEmpty());
    QVERIFY(App::instance()->quitRequested());
}

void TimerTest::untimedRoundKeepsNoTime() {
    RoundFixture fixture;
    mGlobals::bIsTimerOn = false;
    MainGame* window = MainGame::instance();
    QVERIFY(!window->Timer1()->isActive());
    // Called directly even though Timer1 is idle; an untimed round must still not count.
    window->Timer1_Action();
    QCOMPARE(mGlobals::iTime, 0);
    QVERIFY(window->StaticText4()->isHidden());
    QCOMPARE(window->StaticText4()->text(), QStringLiteral("Time: 0"));
}

// With the pulse on, a shown label turns from white to red or red to white, and a hidden one keeps
// its colour. With the pulse off, the label becomes red whether shown or not. No row changes
// visibility.
void TimerTest::pulse_data() {
    QTest::addColumn<bool>("pulseOn");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    QTest::newRow("pulse on, shown, white") << true << true << white << red;
    QTest::newRow("pulse on, shown, red") << true << true << red << white;
    QTest::newRow("pulse on, hidden, white") << true << false << white << white;
    QTest::newRow("pulse on, hidden, red") << true << false << red << red;
    QTest::newRow("pulse off, shown, white") << false << true << white << red;
    QTest::newRow("pulse off, shown, red") << false << true << red << red;
    QTest::newRow("pulse off, hidden, white") << false << false << white << red;
    QTest::newRow("pulse off, hidden, red") << false << false << red << red;
}

void TimerTest::pulse() {
    QFETCH(bool, pulseOn);
    QFETCH(bool, shown);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    mGlobals::bPulseCAnswer = pulseOn;
    window->StaticText5()->setVisible(shown);
    setTextColour(window->StaticText5(), before);
    window->Timer3_Action();
    QCOMPARE(textColour(window->StaticText5()), after);
    QCOMPARE(window->StaticText5()->isHidden(), !shown);
}

// Each checkpoint is ticks so far, offset below the layout top, and phase. The phase runs 1 to 54
// and wraps to 0 on the 55th tick. The offset rises to 27 and falls back over each 55-tick cycle,
// ending one pixel lower each time: 0 at tick 54, 1 at 109, and 10 at 604, nine cycles later.
void TimerTest::borderStripsBobAndSink() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    // Ticks so far, how far the strips are below their layout tops, and the phase.
    const QList<std::array<int, 3>> checkpoints = {{1, 1, 1},    {27, 27, 27}, {28, 26, 28},
                                                   {54, 0, 54},  {55, 1, 0},   {82, 28, 27},
                                                   {83, 27, 28}, {109, 1, 54}, {604, 10, 54}};
    int ticks = 0;
    for (const auto& [at, below, phase] : checkpoints) {
        for (; ticks < at; ++ticks)
            window->Timer4_Action();
        QCOMPARE(window->iTimerLoopCounter, phase);
        // All four strips share the offset, added to their layout tops of 0, 0, 402 and 400, while
        // their x positions stay put.
        QCOMPARE(window->Canvas2()->y(), 0 + below);
        QCOMPARE(window->Canvas3()->y(), 0 + below);
        QCOMPARE(window->Canvas5()->y(), 402 + below);
        QCOMPARE(window->Canvas6()->y(), 400 + below);
        QCOMPARE(window->Canvas2()->x(), -27);
        QCOMPARE(window->Canvas6()->x(), 985);
    }
}

// The strips sink one pixel per 55 ticks and stop at 705, just below the 700-pixel content.
// Canvas5 starts 402 pixels lower, so it arrives 402 × 55 = 22110 ticks before Canvas2 and
// Canvas3. Canvas6 starts 2 pixels above Canvas5 and arrives 110 ticks after it.
void TimerTest::borderStripsStopBelowTheWindow() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    const std::array<platform::Canvas*, 4> strips = {window->Canvas2(), window->Canvas3(), window->Canvas5(),
                                                     window->Canvas6()};
    std::array<int, 4> arrived{};
    for (int tick = 1; tick <= 37400; ++tick) {
        window->Timer4_Action();
        for (std::size_t i = 0; i < strips.size(); ++i) {
            // No strip ever passes 705; each tick is checked.
            QVERIFY(strips[i]->y() <= 705);
            if (!arrived[i] && strips[i]->y() == 705)
                arrived[i] = tick;
        }
    }
    QCOMPARE(arrived, (std::array<int, 4>{37317, 37317, 15207, 15317}));
    for (platform::Canvas* strip : strips)
        QCOMPARE(strip->y(), 705);
}

// With the animation off, ticks change neither the phase nor the position. Canvas5 stays at 402 +
// 10 = 412 and moves on to 413 with the first tick after the animation is switched back on.
void TimerTest::borderAnimationOffFreezesThePhase() {
    RoundFixture fixture;
    MainGame* window = MainGame::instance();
    for (int tick = 0; tick < 10; ++tick)
        window->Timer4_Action();
    mGlobals::bBorderAnimation = false;
    for (int tick = 0; tick < 20; ++tick)
        window->Timer4_Action();
    QCOMPARE(window->iTimerLoopCounter, 10);
    QCOMPARE(window->Canvas5()->y(), 412);
    mGlobals::bBorderAnimation = true;
    window->Timer4_Action();
    QCOMPARE(window->iTimerLoopCounter, 11);
    QCOMPARE(window->Canvas5()->y(), 413);
}

// ---- End this Round ---------------------------------------------------------------------------------------

void EndThisRoundTest::init() { resetProgramState(); }

// Menu::update recomputes the item's enabled state from the active window, so each change of front
// window is followed by an update.
void EndThisRoundTest::enabledOnlyWhileTheRoundWindowIsActive() {
    RoundFixture fixture;
    App::_NewAppInstance();
    QAction* item = Menu::instance().item(QStringLiteral("FileEndThisRound"));
    MainGame* window = MainGame::instance();

    QApplication::setActiveWindow(window);
    QCOMPARE(QApplication::activeWindow(), window);
    Menu::instance().update();
    QVERIFY(item->isEnabled());

    // Another window in front, such as the preferences window: disabled.
    platform::Window other({QStringLiteral("Other"), QSize(100, 100), true});
    other.show();
    QApplication::setActiveWindow(&other);
    QCOMPARE(QApplication::activeWindow(), &other);
    Menu::instance().update();
    QVERIFY(!item->isEnabled());

    // The round window in front again.
    QApplication::setActiveWindow(window);
    Menu::instance().update();
    QVERIFY(item->isEnabled());

    // Once the round window has gone the item does nothing, even if it were enabled.
    window->closeWindow();
    Menu::instance().update();
    QVERIFY(!item->isEnabled());
    // Forced on and triggered after the round window has closed. No set-up window may open.
    item->setEnabled(true);
    item->trigger();
    QVERIFY(!wDrillParam::openInstance());
}

void EndThisRoundTest::endsInAFreshSetUpWindowWithoutResults() {
    RoundFixture fixture;
    mGlobals::iTotalQuestions = mGlobals::iQuestionsRemaining = 25;
    mGlobals::bIsTimerOn = true;
    mGlobals::bSymbols = false;
    QPointer<MainGame> window = openRoundAndDeal();
    // In the middle of a round, with the correct answer of a miss on show.
    chooseAnswer(window, true);
    window->PushButton1_Action();
    chooseAnswer(window, false);
    window->PushButton1_Action();
    mGlobals::iTime = 42;
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Continue"));
    const int roundSounds =
        fixture.sounds.plays(kShuffle) + fixture.sounds.plays(kCorrect) + fixture.sounds.plays(kWrong);

    QAction* item = Menu::instance().item(QStringLiteral("FileEndThisRound"));
    item->setEnabled(true);
    // Triggered directly, so this does not depend on which window is active.
    item->trigger();

    QVERIFY(wDrillParam::openInstance());
    QVERIFY(!MainGame::openInstance());
    QVERIFY(window && window->isClosed());
    QVERIFY(!EndGame::openInstance());
    QVERIFY(!wResults2::openInstance());
    // Ending a round this way opens no results window, shows no message and plays no round sound.
    QVERIFY(fixture.messages.texts.isEmpty());
    // Nothing of the round sounds (the set-up window's own choices have their click sound).
    QCOMPARE(fixture.sounds.plays(kShuffle) + fixture.sounds.plays(kCorrect) + fixture.sounds.plays(kWrong),
             roundSounds);
    QCOMPARE(fixture.sounds.beeps, 0);

    // The set-up window's opening reset the round; the options of the abandoned round stay.
    QCOMPARE(mGlobals::iScore, 0);
    QCOMPARE(mGlobals::iTime, 0);
    QCOMPARE(mGlobals::iQuestionNumber, 1);
    QVERIFY(mGlobals::sIncorrectListing.isEmpty());
    QVERIFY(askedCards().isEmpty());
    QCOMPARE(mGlobals::iTotalQuestions, 25);
    // 23 is 25 less the two questions answered, since both the right answer and the miss lowered
    // the count.
    QCOMPARE(mGlobals::iQuestionsRemaining, 23);
    QVERIFY(mGlobals::bIsTimerOn);
    QVERIFY(!mGlobals::bSymbols);
}

// ---- Begin ---------------------------------------------------------------------------------------------

void BeginTest::init() { resetProgramState(); }

// With all five card sets off, Begin plays its click, shows one message and leaves the options and
// the window as they were. This holds even though the 50-question and timer-off buttons are
// checked.
void BeginTest::refusedWithoutACardSet() {
    RoundFixture fixture;
    mGlobals::iTotalQuestions = mGlobals::iQuestionsRemaining = 10;
    mGlobals::bIsTimerOn = true;
    wDrillParam* setup = wDrillParam::instance();
    for (QCheckBox* box :
         {setup->CheckBox1(), setup->CheckBox2(), setup->CheckBox3(), setup->CheckBox4(), setup->CheckBox5()})
        box->setChecked(false);
    setup->RadioButton3()->setChecked(true);
    setup->RadioButton5()->setChecked(true);
    const int bleeps = fixture.sounds.plays(kBleep);

    setup->PushButton1_Action();

    // Counted after the set-up window opened, so only Begin's own click adds one.
    QCOMPARE(fixture.sounds.plays(kBleep), bleeps + 1);  // the click comes before the test
    QCOMPARE(fixture.messages.texts, QStringList{QStringLiteral("At least one card set must be selected.")});
    QVERIFY(!MainGame::openInstance());
    QCOMPARE(wDrillParam::openInstance(), setup);
    QCOMPARE(mGlobals::iTotalQuestions, 10);
    QCOMPARE(mGlobals::iQuestionsRemaining, 10);
    QVERIFY(mGlobals::bIsTimerOn);

    // One set back on, and Begin starts the round.
    setup->CheckBox4()->setChecked(true);
    setup->PushButton1_Action();
    QCOMPARE(fixture.messages.texts.size(), 1);
    QVERIFY(MainGame::openInstance());
    QVERIFY(!wDrillParam::openInstance());
}

// Buttons 1 to 3 pick the length and 4 and 5 the timer. Where no button of a group is checked, the
// previous round's value stays: 25 questions, untimed.
void BeginTest::writesTheOptionsBeforeTheRoundWindowOpens_data() {
    QTest::addColumn<int>("lengthButton");  // 1 to 3 ("10", "25", "50"); 0: none on
    QTest::addColumn<int>("timerButton");   // 4 "On", 5 "Off"; 0: none on
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("timed");
    QTest::newRow("10, timer on") << 1 << 4 << 10 << true;
    QTest::newRow("25, timer off") << 2 << 5 << 25 << false;
    QTest::newRow("50, timer on") << 3 << 4 << 50 << true;
    QTest::newRow("no length chosen: it stays") << 0 << 5 << 25 << false;
    QTest::newRow("no timer choice: it stays") << 3 << 0 << 50 << false;
}

void BeginTest::writesTheOptionsBeforeTheRoundWindowOpens() {
    QFETCH(int, lengthButton);
    QFETCH(int, timerButton);
    QFETCH(int, total);
    QFETCH(bool, timed);
    RoundFixture fixture;
    // The options of the previous round.
    mGlobals::iTotalQuestions = 25;
    mGlobals::iQuestionsRemaining = 3;
    mGlobals::bIsTimerOn = false;
    wDrillParam* setup = wDrillParam::instance();
    const std::array<QRadioButton*, 5> buttons = {setup->RadioButton1(), setup->RadioButton2(),
                                                  setup->RadioButton3(), setup->RadioButton4(),
                                                  setup->RadioButton5()};
    // The length buttons and the timer buttons are cleared as two separate groups before the row's
    // choices are checked.
    platform::uncheckAll({buttons[0], buttons[1], buttons[2]});
    platform::uncheckAll({buttons[3], buttons[4]});
    if (lengthButton)
        buttons[std::size_t(lengthButton - 1)]->setChecked(true);
    if (timerButton)
        buttons[std::size_t(timerButton - 1)]->setChecked(true);
    const int bleeps = fixture.sounds.plays(kBleep);

    setup->PushButton1_Action();

    QCOMPARE(fixture.sounds.plays(kBleep), bleeps + 1);
    QVERIFY(fixture.messages.texts.isEmpty());
    QCOMPARE(mGlobals::iTotalQuestions, total);
    // Remaining is reset to the length even when no length button is checked, so 3 becomes 25.
    QCOMPARE(mGlobals::iQuestionsRemaining, total);
    QCOMPARE(mGlobals::bIsTimerOn, timed);
    // The round window opened on these values, and the set-up window has gone.
    MainGame* round = MainGame::openInstance();
    QVERIFY(round);
    QCOMPARE(round->StaticText2()->text(), QStringLiteral("Questions Remaining: %1").arg(total));
    QCOMPARE(round->Timer1()->isActive(), timed);
    // The round window must have opened with the options just written: the remaining label, the
    // clock and the time label all follow them.
    QCOMPARE(round->StaticText4()->isHidden(), !timed);
    QVERIFY(!wDrillParam::openInstance());
    QVERIFY(setup->isClosed());
}
