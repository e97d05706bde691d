/*
 * Tests the set-up window (wDrillParam) and the preferences window (wPreferences) against the
 * program-wide options held in mGlobals. SetupFixture::launch resets program state, makes a
 * program folder holding the click sound and a counting sound output, and then creates and opens a
 * fresh App; tearDown resets the state again and drops the output and the folder. Each test
 * reaches its window through instance(), which returns the open window or opens a new one. It then
 * drives controls, choice handlers or the timer handler directly and compares the globals, the
 * counted sounds and the widget geometry. The layout tests are table-driven: each row's tag is a
 * control's object name, and verifyControl looks the control up by that tag.
 */
#include "tst_setup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <map>

#include "app/App.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "setup/wDrillParam.h"
#include "setup/wPreferences.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// Resource name of the click sound; sounds_->plays(kBleep) counts how often the set-up window
// played it.
const QString kBleep = QStringLiteral("ElectronicBleep.wav");

// Where a control stands, in the coordinates of its window's content area.
QRect windowRect(const platform::Window* window, const QWidget* control) {
    // Only the top-left corner is mapped, so a control inside a group box is still given in
    // content coordinates: CheckBox1 reads as (80, 76) although its parent GroupBox3 starts at
    // (58, 24).
    return QRect(control->mapTo(window->content(), QPoint(0, 0)), control->size());
}

// Buttons give their text, group boxes their title and labels their text; canvases, sliders and
// any other widget give an empty string, which matches the "" captions in the layout tables.
QString captionOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// True for exactly the three kinds that captionOf reads, so the font checks cover every control
// that can show a caption, even when that caption is empty.
bool hasText(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QGroupBox*>(control) ||
           qobject_cast<const QLabel*>(control);
}

// A layout table of controls: the row's tag names the control.
void addControlColumns() {
    QTest::addColumn<QString>("parent");  // empty: the window itself
    QTest::addColumn<QRect>("place");     // in window coordinates
    QTest::addColumn<QString>("caption");
}

// The control of the current row stands where the layout puts it, reached by its name and its accessor, and
// returns it for the window's own checks (nullptr when it is missing).
QWidget* verifyControl(const platform::Window* window, const std::map<QString, QWidget*>& accessors) {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    // The row tag doubles as the object name, and findChild searches all descendants, so controls
    // nested in group boxes are found too.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = window->findChild<QWidget*>(name);
    // QVERIFY and QCOMPARE return from the enclosing function on failure, and only a void function
    // can hold them, so the checks run in a lambda and the result is decided afterwards by
    // currentTestFailed.
    [&] {
        QVERIFY(control);
        // at() throws for a tag that has no entry in the accessor map, so every table row needs a
        // matching accessor.
        QCOMPARE(accessors.at(name), control);
        QCOMPARE(windowRect(window, control), place);
        QCOMPARE(control->parentWidget(),
                 parent.isEmpty() ? window->content() : window->findChild<QWidget*>(parent));
        QVERIFY(control->isVisibleTo(window));
        QVERIFY(control->isEnabled());
        QCOMPARE(captionOf(control), caption);
    }();
    // A failed check makes this return nullptr; the caller's own QVERIFY then ends the row before
    // it touches the control.
    return QTest::currentTestFailed() ? nullptr : control;
}

// The controls that Tab visits, in the order it visits them, from the given one.
QStringList tabOrder(QWidget* first) {
    // Walks the focus chain once around, back to the starting widget, and keeps only widgets whose
    // focus policy includes Tab; group boxes, canvases and labels in the chain are skipped.
    QStringList order;
    QWidget* control = first;
    do {
        if (control->focusPolicy() & Qt::TabFocus)
            order << control->objectName();
        control = control->nextInFocusChain();
    } while (control != first);
    return order;
}

// The practice-set flags as five characters, in the order Key Signature, Symbols, Treble Clef, Bass Clef,
// Solfege: "1" on, "0" off.
void setPracticeSets(const QString& sets) {
    // Example: "01111" turns Key Signature off and leaves the other four on.
    mGlobals::bKeySignature = sets[0] == u'1';
    mGlobals::bSymbols = sets[1] == u'1';
    mGlobals::bTrebleClef = sets[2] == u'1';
    mGlobals::bBassClef = sets[3] == u'1';
    mGlobals::bSolfege = sets[4] == u'1';
}

// Reads CheckBox1 to CheckBox5, which are the boxes captioned in the same order as
// setPracticeSets, so the two strings can be compared character by character.
QString practiceSetBoxes(const wDrillParam* window) {
    QString boxes;
    for (const QCheckBox* box : {window->CheckBox1(), window->CheckBox2(), window->CheckBox3(),
                                 window->CheckBox4(), window->CheckBox5()})
        boxes += box->isChecked() ? u'1' : u'0';
    return boxes;
}

// Names of the checked radio buttons in button order, joined by spaces: with one button from each
// group this is, for example, "RadioButton1 RadioButton4"; with none checked it is an empty
// string.
QString chosenButtons(const wDrillParam* window) {
    QStringList chosen;
    for (const QRadioButton* button : {window->RadioButton1(), window->RadioButton2(), window->RadioButton3(),
                                       window->RadioButton4(), window->RadioButton5()})
        if (button->isChecked())
            chosen << button->objectName();
    return chosen.join(u' ');
}

}  // namespace

// ---- Fixture ----------------------------------------------------------------------------------------------

SetupFixture::SetupFixture() = default;
SetupFixture::~SetupFixture() = default;

void SetupFixture::launch() {
    // The counting sound output is in place before Event_Open, so any click sound made while the
    // opening sets the choices is counted.
    resetProgramState();
    folder_ = std::make_unique<ProgramFolder>();
    folder_->writeResource(kBleep, makeWav(100));
    sounds_ = std::make_unique<CountingSoundOutput>();
    App::_NewAppInstance();
    App::_ApplicationAddMenuHandlers();
    App::instance()->Event_Open();
}

void SetupFixture::tearDown() {
    // Resets the program state first, then releases the sound output and the folder, in the
    // reverse of the order launch made them.
    resetProgramState();
    sounds_.reset();
    folder_.reset();
}

// ---- Set-up window: opening -------------------------------------------------------------------------------

void SetupWindowTest::startUpOpensTheSetUpWindow() {
    App::_MakeDefaultView();
    // openInstance only reports the window that is already open, so a non-null result shows that
    // _MakeDefaultView opened the set-up window itself.
    wDrillParam* window = wDrillParam::openInstance();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(platform::Window::openWindows(), QList<platform::Window*>{window});
    QCOMPARE(practiceSetBoxes(window), QStringLiteral("11111"));
    QCOMPARE(chosenButtons(window), QStringLiteral("RadioButton1 RadioButton4"));
}

void SetupWindowTest::openingResetsTheRoundState() {
    // What a finished round leaves behind.
    mGlobals::iTime = 75;
    mGlobals::iScore = 7;
    mGlobals::iQuestionNumber = 11;
    mGlobals::iQuestionsRemaining = 0;
    mGlobals::sIncorrectListing = QStringLiteral("Key of D Major\rSymbols - Treble Clef\r");
    mGlobals::sAnswerWas = QStringLiteral("Bass Clef - C Below Staff");
    mGlobals::bAlreadyAsked.fill(true);
    mGlobals::iPlaySound = 40;
    mGlobals::iFlipShuffle = 3;
    mGlobals::bSoundOn = false;

    wDrillParam* window = wDrillParam::instance();

    QCOMPARE(mGlobals::iTime, 0);
    QCOMPARE(mGlobals::iScore, 0);
    QCOMPARE(mGlobals::iQuestionNumber, 1);
    QCOMPARE(mGlobals::sIncorrectListing, QString());
    // Index 0 keeps the true that fill set: the reset clears only cards 1 to 88.
    QVERIFY(mGlobals::bAlreadyAsked[0]);
    for (int card = 1; card <= 88; ++card)
        QVERIFY2(!mGlobals::bAlreadyAsked[card], qPrintable(QString::number(card)));
    QVERIFY(mGlobals::bAlreadyAsked[89]);  // belongs to no card and is left as it was
    // Begin sets the remaining count; the card on screen and the preferences are not the opening's.
    QCOMPARE(mGlobals::iQuestionsRemaining, 0);
    QCOMPARE(mGlobals::sAnswerWas, QStringLiteral("Bass Clef - C Below Staff"));
    QCOMPARE(mGlobals::iFlipShuffle, 3);
    QVERIFY(!mGlobals::bSoundOn);
    // The gate was cleared before the opening set the choices, which count from 0 (seven with the defaults).
    QCOMPARE(mGlobals::iPlaySound, 7);
    QCOMPARE(window->stVersion()->text(), QStringLiteral("version 5.1.1"));
    // The border animation counter starts at zero in every newly opened window.
    QCOMPARE(window->iTimerLoopCounter, 0);
}

void SetupWindowTest::openingShowsTheChoicesAsLastLeft_data() {
    QTest::addColumn<QString>("sets");
    QTest::addColumn<int>("totalQuestions");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("events");  // value changes the opening makes, each reaching its choice handler
    // The events column equals the number of boxes turned on plus the number of buttons chosen:
    // the defaults give 5 + 2 = 7, and "00000" gives only the two buttons.
    QTest::newRow("start-up defaults") << "11111" << 10 << true << "RadioButton1 RadioButton4" << 7;
    QTest::newRow("Solfege off, 25, Off") << "11110" << 25 << false << "RadioButton2 RadioButton5" << 6;
    QTest::newRow("only Solfege, 50, On") << "00001" << 50 << true << "RadioButton3 RadioButton4" << 3;
    QTest::newRow("Treble and Bass, Off") << "00110" << 10 << false << "RadioButton1 RadioButton5" << 4;
    QTest::newRow("Key Signature off") << "01111" << 10 << true << "RadioButton1 RadioButton4" << 6;
    QTest::newRow("no set at all") << "00000" << 10 << true << "RadioButton1 RadioButton4" << 2;
    QTest::newRow("fewer than 10 questions") << "10000" << 3 << true << "RadioButton1 RadioButton4" << 3;
    // A count of 3 still chooses the "10" button, while 30 matches no button, so only "Off" is
    // chosen: 1 box plus 1 button gives 2 events.
    QTest::newRow("no such round length") << "10000" << 30 << false << "RadioButton5" << 2;
}

void SetupWindowTest::openingShowsTheChoicesAsLastLeft() {
    QFETCH(QString, sets);
    QFETCH(int, totalQuestions);
    QFETCH(bool, timerOn);
    QFETCH(QString, chosen);
    QFETCH(int, events);
    // The flags are set before instance() so that the opening reads them when it sets the choices.
    setPracticeSets(sets);
    mGlobals::iTotalQuestions = totalQuestions;
    mGlobals::bIsTimerOn = timerOn;

    wDrillParam* window = wDrillParam::instance();

    QCOMPARE(practiceSetBoxes(window), sets);
    QCOMPARE(chosenButtons(window), chosen);
    // The handlers stored what the boxes show, which is what the flags already held; only Begin writes the
    // round length and the timer.
    QCOMPARE(QString::fromLatin1(mGlobals::bKeySignature ? "1" : "0") + (mGlobals::bSymbols ? "1" : "0") +
                 (mGlobals::bTrebleClef ? "1" : "0") + (mGlobals::bBassClef ? "1" : "0") +
                 (mGlobals::bSolfege ? "1" : "0"),
             sets);
    QCOMPARE(mGlobals::iTotalQuestions, totalQuestions);
    QCOMPARE(mGlobals::bIsTimerOn, timerOn);
    // Each change turned its control on; the first two are silent, the rest give the click sound.
    QCOMPARE(mGlobals::iPlaySound, events);
    // The first two events are silent, so the defaults give 7 − 2 = 5 plays, and two events or
    // fewer give none.
    QCOMPARE(sounds_->plays(kBleep), std::max(0, events - 2));
}

void SetupWindowTest::getterReturnsTheOpenWindowWithoutASecondReset() {
    wDrillParam* window = wDrillParam::instance();
    mGlobals::iScore = 5;
    mGlobals::iPlaySound = 1;
    mGlobals::bAlreadyAsked[12] = true;
    window->CheckBox2()->setChecked(false);

    // Nothing is reset on the second call: the score and the asked card keep their changed values.
    QCOMPARE(wDrillParam::instance(), window);
    QCOMPARE(platform::Window::openWindows().size(), 1);
    QCOMPARE(mGlobals::iScore, 5);
    QVERIFY(mGlobals::bAlreadyAsked[12]);
    // The gate went from 1 to 2 through the CheckBox2 change made above, which reached its
    // handler; the second getter call added nothing.
    QCOMPARE(mGlobals::iPlaySound, 2);
    QVERIFY(!window->CheckBox2()->isChecked());
}

// ---- Set-up window: layout --------------------------------------------------------------------------------

void SetupWindowTest::windowSettings() {
    wDrillParam* window = wDrillParam::instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Drill Parameters Selection"));
    // The content is pinned at 571 × 227 by equal minimum and maximum sizes, and the window has no
    // maximize or close button.
    QCOMPARE(window->content()->size(), QSize(571, 227));
    QCOMPARE(window->content()->minimumSize(), QSize(571, 227));
    QCOMPARE(window->content()->maximumSize(), QSize(571, 227));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));

#ifndef Q_OS_MACOS
    // The shared menu bar stands above the content, with the shared actions.
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    // Compiled only off macOS, where the menu bar is expected as the window's own menu widget.
    QVERIFY(bar);
    QStringList menus;
    for (QAction* menu : bar->actions())
        menus << menu->text();
    QCOMPARE(menus, (QStringList{"File", "Help"}));
    QVERIFY(bar->actions().first()->menu()->actions().contains(FilePreferences()));
#endif

    // No close box: a close request from outside the program is refused.
    QCloseEvent outside;
    // sendEvent delivers the close event synchronously, so the refusal can be read at once, and
    // the same window stays open.
    QApplication::sendEvent(window, &outside);
    QVERIFY(!outside.isAccepted());
    QCOMPARE(wDrillParam::openInstance(), window);

    // A repeating 100 ms timer that drives the border animation through Timer1_Action.
    QTimer* timer = window->Timer1();
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 100);

    // Begin is the default button, which is what lets Return reach it in returnPressesBegin.
    QVERIFY(window->PushButton1()->isDefault());
    QVERIFY(window->PushButton1()->isEnabled());
}

void SetupWindowTest::picturesOfTheLayout() {
    // Missing pictures: an all-white window that works as usual.
    wDrillParam* window = wDrillParam::instance();
    QVERIFY(!window->content()->backdrop());
    QVERIFY(!window->Canvas1()->backdrop());
    QVERIFY(!window->Canvas5()->backdrop());
    window->closeWindow();
    // Flushes deferred deletions so the closed window is gone before instance() builds a new one
    // that loads the pictures written below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Present: the border strip on all four edge canvases, the title on the hidden one, the backdrop behind.
    folder_->writeResource(QStringLiteral("MusicNotesBackdrop"), makeBmp(69, 290));
    folder_->writeResource(QStringLiteral("pProgramTitle.bmp"), makeBmp(486, 62));
    folder_->writeResource(QStringLiteral("pDrillParamBackdrop.bmp"), makeBmp(571, 227));
    window = wDrillParam::instance();
    // Once the files exist, the picture accessors return loaded pictures, and the window shows
    // those same objects rather than copies made of them.
    QVERIFY(MusicNotesBackdrop());
    for (platform::Canvas* strip :
         {window->Canvas1(), window->Canvas2(), window->Canvas3(), window->Canvas4()})
        QCOMPARE(strip->backdrop(), MusicNotesBackdrop());
    QCOMPARE(window->Canvas5()->backdrop(), pProgramTitle());
    QVERIFY(pDrillParamBackdrop());
    QCOMPARE(window->content()->backdrop(), pDrillParamBackdrop());
}

void SetupWindowTest::controls_data() {
    addControlColumns();
    // Canvas1 starts 25 pixels above and left of the content, so part of each edge strip stands
    // outside the window.
    QTest::newRow("Canvas1") << "" << QRect(-25, -25, 57, 290) << "";
    QTest::newRow("Canvas2") << "" << QRect(540, -37, 55, 290) << "";
    QTest::newRow("Canvas3") << "" << QRect(-37, 240, 69, 168) << "";
    QTest::newRow("Canvas4") << "" << QRect(540, 235, 60, 120) << "";
    // Canvas5 and stVersion lie beyond the content's 571-pixel width: out of sight, yet not
    // hidden, so they still pass the isVisibleTo check.
    QTest::newRow("Canvas5") << "" << QRect(708, 116, 486, 62) << "";
    QTest::newRow("stVersion") << "" << QRect(708, 233, 100, 20) << "version 5.1.1";
    QTest::newRow("GroupBox3") << "" << QRect(58, 24, 396, 80) << "Practice Set";
    QTest::newRow("CheckBox1") << "GroupBox3" << QRect(80, 76, 105, 20) << "Key Signature";
    QTest::newRow("CheckBox2") << "GroupBox3" << QRect(215, 76, 80, 20) << "Symbols";
    QTest::newRow("CheckBox3") << "GroupBox3" << QRect(80, 47, 105, 20) << "Treble Clef";
    QTest::newRow("CheckBox4") << "GroupBox3" << QRect(215, 47, 90, 20) << "Bass Clef";
    QTest::newRow("CheckBox5") << "GroupBox3" << QRect(336, 76, 82, 20) << "Solfege";
    QTest::newRow("GroupBox1") << "" << QRect(58, 116, 235, 53) << "Number of Questions";
    QTest::newRow("RadioButton1") << "GroupBox1" << QRect(67, 140, 40, 20) << "10";
    QTest::newRow("RadioButton2") << "GroupBox1" << QRect(138, 140, 45, 20) << "25";
    QTest::newRow("RadioButton3") << "GroupBox1" << QRect(206, 140, 60, 20) << "50";
    QTest::newRow("GroupBox2") << "" << QRect(309, 116, 124, 52) << "Timer";
    QTest::newRow("RadioButton4") << "GroupBox2" << QRect(325, 140, 50, 20) << "On";
    QTest::newRow("RadioButton5") << "GroupBox2" << QRect(381, 140, 46, 20) << "Off";
    QTest::newRow("PushButton1") << "" << QRect(448, 129, 57, 39) << "Begin";
}

void SetupWindowTest::controls() {
    wDrillParam* window = wDrillParam::instance();
    // Each accessor must return the very widget that findChild finds under the row's name.
    const std::map<QString, QWidget*> accessors{
        {"Canvas1", window->Canvas1()},           {"Canvas2", window->Canvas2()},
        {"Canvas3", window->Canvas3()},           {"Canvas4", window->Canvas4()},
        {"Canvas5", window->Canvas5()},           {"stVersion", window->stVersion()},
        {"GroupBox3", window->GroupBox3()},       {"CheckBox1", window->CheckBox1()},
        {"CheckBox2", window->CheckBox2()},       {"CheckBox3", window->CheckBox3()},
        {"CheckBox4", window->CheckBox4()},       {"CheckBox5", window->CheckBox5()},
        {"GroupBox1", window->GroupBox1()},       {"RadioButton1", window->RadioButton1()},
        {"RadioButton2", window->RadioButton2()}, {"RadioButton3", window->RadioButton3()},
        {"GroupBox2", window->GroupBox2()},       {"RadioButton4", window->RadioButton4()},
        {"RadioButton5", window->RadioButton5()}, {"PushButton1", window->PushButton1()}};
    QWidget* control = verifyControl(window, accessors);
    QVERIFY(control);
    if (hasText(control)) {  // the layout's own font, kept
        QCOMPARE(control->font().family(), QStringLiteral("Geneva"));
        QCOMPARE(control->font().pixelSize(), 12);
        QVERIFY(!control->font().bold() && !control->font().italic() && !control->font().underline());
    }
    // Only the version label carries centred, black text.
    if (control == window->stVersion()) {
        QCOMPARE(window->stVersion()->alignment(), Qt::AlignCenter);
        QCOMPARE(window->stVersion()->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
}

void SetupWindowTest::tabOrderFollowsThePracticeSets() {
    wDrillParam* window = wDrillParam::instance();
    // Tab follows the control numbers, not their places on screen: CheckBox3 and CheckBox4 sit in
    // the upper row, yet they come after CheckBox1 and CheckBox2.
    QCOMPARE(tabOrder(window->CheckBox1()),
             (QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "RadioButton1",
                          "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "PushButton1"}));
}

void SetupWindowTest::radioGroupsAreIndependent() {
    wDrillParam* window = wDrillParam::instance();
    // Buttons 1 to 3 belong to GroupBox1 and buttons 4 and 5 to GroupBox2; a click clears other
    // buttons only within its own group.
    window->RadioButton2()->click();
    QCOMPARE(chosenButtons(window), QStringLiteral("RadioButton2 RadioButton4"));
    window->RadioButton5()->click();
    QCOMPARE(chosenButtons(window), QStringLiteral("RadioButton2 RadioButton5"));
    window->RadioButton3()->click();
    QCOMPARE(chosenButtons(window), QStringLiteral("RadioButton3 RadioButton5"));
    QCOMPARE(practiceSetBoxes(window), QStringLiteral("11111"));
}

// ---- Set-up window: choices -------------------------------------------------------------------------------

void SetupWindowTest::bleepGate_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("gate");           // the gate before the first step
    QTest::addColumn<QStringList>("steps");  // "<control> on|off": the control's value, then its event
    QTest::addColumn<QString>("sounds");     // per step: "B" the click sound, "-" silence
    // Every handler call raises the gate by one. A call sounds only when sound is on, the gate
    // before it is at least 2 and the control ends up checked. For example, from gate 1 the steps
    // sound "-BB".
    QTest::newRow("first two events are silent")
        << true << 0 << QStringList{"CheckBox1 on", "RadioButton2 on", "CheckBox3 on", "RadioButton4 on"}
        << "--BB";
    QTest::newRow("a box turned off counts but never sounds")
        << true << 0 << QStringList{"CheckBox1 off", "CheckBox2 off", "CheckBox3 off", "CheckBox3 on"}
        << "---B";
    QTest::newRow("a radio event that finds its button off counts")
        << true << 0
        << QStringList{"RadioButton1 off", "RadioButton2 off", "RadioButton5 off", "RadioButton5 on"}
        << "---B";
    QTest::newRow("the third event is the first that can sound")
        << true << 1 << QStringList{"CheckBox5 on", "CheckBox4 on", "RadioButton3 on"} << "-BB";
    QTest::newRow("once open, every choice turned on sounds")
        << true << 7 << QStringList{"CheckBox2 off", "CheckBox2 on", "RadioButton1 on", "CheckBox5 off"}
        << "-BB-";
    QTest::newRow("sound off: silent, and the gate still counts")
        << false << 0 << QStringList{"CheckBox1 on", "CheckBox2 on", "RadioButton3 on", "RadioButton4 on"}
        << "----";
}

void SetupWindowTest::bleepGate() {
    QFETCH(bool, soundOn);
    QFETCH(int, gate);
    QFETCH(QStringList, steps);
    QFETCH(QString, sounds);
    wDrillParam* window = wDrillParam::instance();
    using Handler = void (wDrillParam::*)();
    // Each box maps to its handler and the flag that handler writes; radio buttons have only a
    // handler.
    const std::map<QString, std::pair<Handler, bool*>> checkBoxes{
        {"CheckBox1", {&wDrillParam::CheckBox1_Action, &mGlobals::bKeySignature}},
        {"CheckBox2", {&wDrillParam::CheckBox2_Action, &mGlobals::bSymbols}},
        {"CheckBox3", {&wDrillParam::CheckBox3_Action, &mGlobals::bTrebleClef}},
        {"CheckBox4", {&wDrillParam::CheckBox4_Action, &mGlobals::bBassClef}},
        {"CheckBox5", {&wDrillParam::CheckBox5_Action, &mGlobals::bSolfege}}};
    const std::map<QString, Handler> radioButtons{{"RadioButton1", &wDrillParam::RadioButton1_Action},
                                                  {"RadioButton2", &wDrillParam::RadioButton2_Action},
                                                  {"RadioButton3", &wDrillParam::RadioButton3_Action},
                                                  {"RadioButton4", &wDrillParam::RadioButton4_Action},
                                                  {"RadioButton5", &wDrillParam::RadioButton5_Action}};
    mGlobals::bSoundOn = soundOn;
    mGlobals::iPlaySound = gate;

    QString heard;
    for (const QString& step : steps) {
        const QString name = step.section(u' ', 0, 0);
        const bool on = step.section(u' ', 1) == QLatin1String("on");
        auto* control = window->findChild<QAbstractButton*>(name);
        QVERIFY(control);
        {
            // The value first, with no event, then the event itself.
            const QSignalBlocker quiet(control);
            // Qt ignores setChecked(false) on the checked button of an auto-exclusive set, so a
            // radio button is turned off through platform::uncheckAll.
            if (auto* radio = qobject_cast<QRadioButton*>(control); radio && !on)
                platform::uncheckAll({radio});
            else
                control->setChecked(on);
        }
        const int before = sounds_->plays(kBleep);
        if (const auto box = checkBoxes.find(name); box != checkBoxes.end()) {
            *box->second.second = !on;
            (window->*box->second.first)();
            QCOMPARE(*box->second.second, on);  // the flag follows the box whatever the gate does
        } else {
            (window->*radioButtons.at(name))();
        }
        // A step counts as a sound only if the click-sound count rose during that handler call.
        heard += sounds_->plays(kBleep) > before ? u'B' : u'-';
    }
    QCOMPARE(heard, sounds);
    // Every step counts once whatever it does: from gate 7, four steps end at 11.
    QCOMPARE(mGlobals::iPlaySound, gate + int(steps.size()));
}

void SetupWindowTest::clicksReachTheChoiceHandlers() {
    wDrillParam* window = wDrillParam::instance();  // the opening's seven choices have passed the gate
    QCOMPARE(mGlobals::iPlaySound, 7);
    const int opening = sounds_->plays(kBleep);

    // The box starts on, so this click turns it off: the gate goes from 7 to 8 and there is no
    // sound, because the box ends unchecked.
    window->CheckBox2()->click();
    QVERIFY(!mGlobals::bSymbols);
    QCOMPARE(mGlobals::iPlaySound, 8);
    QCOMPARE(sounds_->plays(kBleep), opening);
    window->CheckBox2()->click();
    QVERIFY(mGlobals::bSymbols);
    QCOMPARE(sounds_->plays(kBleep), opening + 1);

    // Choosing "25" is one event: the "10" that its group turns off reports nothing.
    window->RadioButton2()->click();
    // The two box clicks left the gate at 9; choosing "25" adds exactly one more.
    QCOMPARE(mGlobals::iPlaySound, 10);
    QCOMPARE(sounds_->plays(kBleep), opening + 2);
    // Clicking the button that is already chosen changes nothing.
    window->RadioButton2()->click();
    QCOMPARE(mGlobals::iPlaySound, 10);
    // The radio buttons write no option: Begin reads them.
    QCOMPARE(mGlobals::iTotalQuestions, 10);
}

void SetupWindowTest::returnPressesBegin_data() {
    QTest::addColumn<int>("key");
    // Both the main Return key and the keypad Enter key are tried.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void SetupWindowTest::returnPressesBegin() {
    QFETCH(int, key);
    wDrillParam* window = wDrillParam::instance();
    // QTRY_VERIFY waits, because activating a window may not take effect at once; the key goes to
    // the focused CheckBox3, and the spy counts the clicks that reach Begin.
    QApplication::setActiveWindow(window);
    QTRY_VERIFY(window->isActiveWindow());
    window->CheckBox3()->setFocus();
    QSignalSpy begin(window->PushButton1(), &QPushButton::clicked);
    QTest::keyClick(window->CheckBox3(), Qt::Key(key));
    QCOMPARE(begin.count(), 1);
}

// ---- Set-up window: border animation ----------------------------------------------------------------------

void SetupWindowTest::borderAnimation_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("offset");   // how far the strips stand below their layout places (negative: above)
    QTest::addColumn<int>("counter");  // iTimerLoopCounter after the last tick
    // Traced from the rows: the first cycle is 70 ticks, 34 down and 36 up, ending 2 pixels up.
    // Each later cycle is 71 ticks, 35 down and 36 up, so the strips climb 1 pixel per cycle. That
    // gives −3 after 141 ticks and −4 after 212 ticks.
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("first tick") << 1 << 1 << 2;
    QTest::newRow("lowest of the first cycle") << 34 << 34 << 35;
    QTest::newRow("first move up") << 35 << 33 << 36;
    QTest::newRow("end of the first cycle") << 70 << -2 << 71;
    QTest::newRow("second cycle starts down") << 71 << -1 << 1;
    QTest::newRow("lowest of the second cycle") << 105 << 33 << 35;
    QTest::newRow("end of the second cycle") << 141 << -3 << 71;
    QTest::newRow("end of the third cycle") << 212 << -4 << 71;
    // The cycle ending at 567 ticks leaves offset −9, putting Canvas4 at 235 − 9 = 226, inside the
    // 227-pixel content height; one tick earlier it sits at 227, just outside. Canvas3 gets there
    // at 922 ticks (240 − 14 = 226).
    QTest::newRow("Canvas4 still below the edge") << 566 << -8 << 70;
    QTest::newRow("Canvas4 comes into view") << 567 << -9 << 71;
    QTest::newRow("Canvas3 still below the edge") << 921 << -13 << 70;
    QTest::newRow("Canvas3 comes into view") << 922 << -14 << 71;
}

void SetupWindowTest::borderAnimation() {
    QFETCH(int, ticks);
    QFETCH(int, offset);
    QFETCH(int, counter);
    wDrillParam* window = wDrillParam::instance();
    window->Timer1()->stop();  // the ticks below are the only ones
    for (int tick = 0; tick < ticks; ++tick)
        window->Timer1_Action();
    QCOMPARE(window->iTimerLoopCounter, counter);
    QCOMPARE(window->Canvas1()->pos(), QPoint(-25, -25 + offset));
    QCOMPARE(window->Canvas2()->pos(), QPoint(540, -37 + offset));
    QCOMPARE(window->Canvas3()->pos(), QPoint(-37, 240 + offset));
    QCOMPARE(window->Canvas4()->pos(), QPoint(540, 235 + offset));
    QCOMPARE(window->Canvas5()->pos(), QPoint(708, 116));
}

void SetupWindowTest::animationSwitchedOffHoldsItsPhase() {
    wDrillParam* window = wDrillParam::instance();
    window->Timer1()->stop();
    for (int tick = 0; tick < 40; ++tick)
        window->Timer1_Action();
    // Forty ticks are 34 down and then 6 up, leaving the strips 28 pixels below their place.
    QCOMPARE(window->Canvas1()->y(), -25 + 28);

    mGlobals::bBorderAnimation = false;
    for (int tick = 0; tick < 50; ++tick)
        window->Timer1_Action();
    // With the animation off, the counter does not advance either, so the phase is held, not just
    // the position.
    QCOMPARE(window->iTimerLoopCounter, 41);
    QCOMPARE(window->Canvas1()->y(), -25 + 28);

    // On again: on from tick 41, as if never stopped.
    mGlobals::bBorderAnimation = true;
    // This tick moves the strips up one pixel, as tick 41 would in an unbroken run; Canvas4 moves
    // the same way, so all four strips move together.
    window->Timer1_Action();
    QCOMPARE(window->iTimerLoopCounter, 42);
    QCOMPARE(window->Canvas1()->y(), -25 + 27);
    QCOMPARE(window->Canvas4()->y(), 235 + 27);
}

void SetupWindowTest::timerDrivesTheAnimation() {
    wDrillParam* window = wDrillParam::instance();
    window->Timer1()->stop();
    // invokeMethod can emit the timer's timeout signal by name; with the timer stopped, this is
    // the only tick, and it matches the first row of borderAnimation.
    QVERIFY(QMetaObject::invokeMethod(window->Timer1(), "timeout"));
    QCOMPARE(window->iTimerLoopCounter, 2);
    QCOMPARE(window->Canvas2()->y(), -37 + 1);
}

void SetupWindowTest::newWindowStartsTheAnimationAfresh() {
    wDrillParam* window = wDrillParam::instance();
    window->Timer1()->stop();
    for (int tick = 0; tick < 20; ++tick)
        window->Timer1_Action();
    window->closeWindow();
    QVERIFY(!wDrillParam::openInstance());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window = wDrillParam::instance();
    // The counter and the strip places belong to each window, so a new window starts at zero and
    // at its layout places.
    QCOMPARE(window->iTimerLoopCounter, 0);
    QCOMPARE(window->Canvas1()->pos(), QPoint(-25, -25));
    QCOMPARE(window->Canvas4()->pos(), QPoint(540, 235));
}

// ---- Preferences window -----------------------------------------------------------------------------------

void PreferencesWindowTest::firstOpeningShowsTheStartUpSettings() {
    wPreferences* window = wPreferences::instance();
    QVERIFY(window->isVisible());
    QVERIFY(window->cbSound()->isChecked());
    QVERIFY(window->cbBorder()->isChecked());
    QVERIFY(window->cbPulse()->isChecked());
    // The first opening mirrors the start-up globals: 8 flips and all three switches on.
    QCOMPARE(window->Slider1()->value(), 8);
    QCOMPARE(window->GroupBox1()->title(), QStringLiteral("Maximum Card Flips: 8"));
    // Opening writes nothing, and the window never sounds.
    QCOMPARE(mGlobals::iFlipShuffle, 8);
    QVERIFY(mGlobals::bSoundOn && mGlobals::bBorderAnimation && mGlobals::bPulseCAnswer);
    QCOMPARE(sounds_->totalPlays(), 0);
}

void PreferencesWindowTest::windowSettings() {
    wPreferences* window = wPreferences::instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(window->content()->size(), QSize(379, 213));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->menuWidget());

    const QSlider* slider = window->Slider1();
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 15);
    QCOMPARE(slider->singleStep(), 1);
    // A page step of 20 is wider than the whole 1 to 15 range, so one page step always ends at an
    // end of the slider.
    QCOMPARE(slider->pageStep(), 20);
    QVERIFY(slider->hasTracking());

    QCOMPARE(tabOrder(window->Slider1()), (QStringList{"Slider1", "cbSound", "cbBorder", "cbPulse"}));

    // A white panel with a black frame round everything else.
    const QImage panel = window->RoundRectangle1()->grab().toImage();
    QCOMPARE(panel.pixelColor(panel.width() / 2, 0), QColor(Qt::black));
    QCOMPARE(panel.pixelColor(0, panel.height() / 2), QColor(Qt::black));
    QCOMPARE(panel.pixelColor(panel.width() / 2, panel.height() / 2), QColor(Qt::white));
    QVERIFY(panel.pixelColor(0, 0) != QColor(Qt::black));  // rounded corner
}

void PreferencesWindowTest::controls_data() {
    addControlColumns();
    QTest::newRow("RoundRectangle1") << "" << QRect(10, 9, 357, 195) << "";
    QTest::newRow("GroupBox1") << "" << QRect(30, 119, 323, 74) << "Maximum Card Flips: 8";
    // The slider is a child of GroupBox1, but its rectangle is given in content coordinates, like
    // all the others.
    QTest::newRow("Slider1") << "GroupBox1" << QRect(48, 156, 288, 16) << "";
    QTest::newRow("cbSound") << "" << QRect(30, 19, 173, 22) << "Sound";
    QTest::newRow("cbBorder") << "" << QRect(30, 51, 173, 22) << "Border Animation";
    QTest::newRow("cbPulse") << "" << QRect(30, 84, 268, 22) << "Pulse Display of Correct Answers";
}

void PreferencesWindowTest::controls() {
    wPreferences* window = wPreferences::instance();
    const std::map<QString, QWidget*> accessors{{"RoundRectangle1", window->RoundRectangle1()},
                                                {"GroupBox1", window->GroupBox1()},
                                                {"Slider1", window->Slider1()},
                                                {"cbSound", window->cbSound()},
                                                {"cbBorder", window->cbBorder()},
                                                {"cbPulse", window->cbPulse()}};
    QWidget* control = verifyControl(window, accessors);
    QVERIFY(control);
    if (hasText(control)) {  // the program's font, two sizes up
        QCOMPARE(control->font().family(), QStringLiteral("Arial"));
        QCOMPARE(control->font().pixelSize(), 14);
    }
}

void PreferencesWindowTest::textsUseTheProgramFont() {
    // Set before instance() so that the window reads them as it builds; a size of 9 comes out as
    // pixel size 11.
    mGlobals::sTheFont = QStringLiteral("Liberation Serif");
    mGlobals::iTheFontSize = 9;
    wPreferences* window = wPreferences::instance();
    for (QWidget* text :
         {static_cast<QWidget*>(window->cbSound()), static_cast<QWidget*>(window->cbBorder()),
          static_cast<QWidget*>(window->cbPulse()), static_cast<QWidget*>(window->GroupBox1())}) {
        QCOMPARE(text->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(text->font().pixelSize(), 11);
    }
}

void PreferencesWindowTest::flagsTakeEffectAtOnce_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>(
        "flags");  // bSoundOn, bBorderAnimation, bPulseCAnswer after turning the box off
    // Example: turning cbBorder off leaves only the border flag off, which gives "101".
    QTest::newRow("Sound") << "cbSound"
                           << "011";
    QTest::newRow("Border Animation") << "cbBorder"
                                      << "101";
    QTest::newRow("Pulse Display of Correct Answers") << "cbPulse"
                                                      << "110";
}

void PreferencesWindowTest::flagsTakeEffectAtOnce() {
    QFETCH(QString, box);
    QFETCH(QString, flags);
    wPreferences* window = wPreferences::instance();
    const auto current = [] {
        return QString::fromLatin1(mGlobals::bSoundOn ? "1" : "0") +
               (mGlobals::bBorderAnimation ? "1" : "0") + (mGlobals::bPulseCAnswer ? "1" : "0");
    };
    auto* control = window->findChild<QCheckBox*>(box);
    QVERIFY(control);
    // All three switches start on, so the first click turns this one off and the second turns it
    // back on.
    control->click();
    QCOMPARE(current(), flags);
    control->click();
    QCOMPARE(current(), QStringLiteral("111"));
    QCOMPARE(sounds_->totalPlays(), 0);
    // Closing writes none of them again: flags that changed meanwhile keep their values, whatever the boxes
    // show.
    mGlobals::bSoundOn = mGlobals::bBorderAnimation = mGlobals::bPulseCAnswer = false;
    window->closeWindow();
    QCOMPARE(current(), QStringLiteral("000"));
}

void PreferencesWindowTest::flipCountReachesTheDealsOnlyOnClose_data() {
    QTest::addColumn<QStringList>("moves");  // slider values, or "page+" / "page-" for one page step
    QTest::addColumn<int>("shown");
    QTest::newRow("8 to 3") << QStringList{"3"} << 3;
    QTest::newRow("away and back") << QStringList{"12", "8"} << 8;
    QTest::newRow("down to 1") << QStringList{"1"} << 1;
    QTest::newRow("up to 15") << QStringList{"15"} << 15;
    // 8 + 20 is past the top of the range, so the value stops at 15; below, 4 − 20 stops at 1.
    QTest::newRow("one page step up reaches the end") << QStringList{"page+"} << 15;
    QTest::newRow("one page step down reaches the end") << QStringList{"4", "page-"} << 1;
    // setValue clamps to the slider's range: 99 becomes 15 and 0 becomes 1.
    QTest::newRow("beyond the top stops at 15") << QStringList{"99"} << 15;
    QTest::newRow("below the bottom stops at 1") << QStringList{"0"} << 1;
}

void PreferencesWindowTest::flipCountReachesTheDealsOnlyOnClose() {
    QFETCH(QStringList, moves);
    QFETCH(int, shown);
    wPreferences* window = wPreferences::instance();
    for (const QString& move : moves) {
        if (move == QLatin1String("page+"))
            window->Slider1()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (move == QLatin1String("page-"))
            window->Slider1()->triggerAction(QAbstractSlider::SliderPageStepSub);
        else
            window->Slider1()->setValue(move.toInt());
        // The caption follows at once; the deals keep the count they had.
        QCOMPARE(window->GroupBox1()->title(),
                 QStringLiteral("Maximum Card Flips: ") + QString::number(window->Slider1()->value()));
        QCOMPARE(mGlobals::iFlipShuffle, 8);
    }
    QCOMPARE(window->Slider1()->value(), shown);

    // Only closing the window copies the slider value into iFlipShuffle.
    window->closeWindow();
    QCOMPARE(mGlobals::iFlipShuffle, shown);
}

void PreferencesWindowTest::closeBoxStoresTheFlipCount() {
    wPreferences* window = wPreferences::instance();
    window->Slider1()->setValue(5);
    QVERIFY(window->close());  // the close box: not the program's own close
    QVERIFY(!wPreferences::openInstance());
    // The close box stores the flip count just as closeWindow does, and the window is no longer
    // open afterwards.
    QCOMPARE(mGlobals::iFlipShuffle, 5);
}

void PreferencesWindowTest::secondRequestBringsTheSameWindow() {
    QVERIFY(!App::instance()->_FilePreferences_Action());
    wPreferences* window = wPreferences::openInstance();
    QVERIFY(window);
    window->Slider1()->setValue(4);
    mGlobals::bSoundOn = false;  // changed elsewhere: a second request must not fill the window again

    QVERIFY(!App::instance()->_FilePreferences_Action());
    QCOMPARE(wPreferences::openInstance(), window);
    QCOMPARE(wPreferences::instance(), window);
    QCOMPARE(platform::Window::openWindows().size(), 1);
    // The window still shows the values it was opened with: the box stays checked though bSoundOn
    // is now false, and the slider keeps its unsaved 4.
    QVERIFY(window->cbSound()->isChecked());
    QCOMPARE(window->Slider1()->value(), 4);
    QCOMPARE(window->GroupBox1()->title(), QStringLiteral("Maximum Card Flips: 4"));
    QCOMPARE(mGlobals::iFlipShuffle, 8);
}

void PreferencesWindowTest::reopeningShowsTheSettingsAsLastSet() {
    wPreferences* window = wPreferences::instance();
    // The border switch is written to its flag at once, and the flip count 3 is written when the
    // window closes; the next window reads both back from the globals.
    window->cbBorder()->click();
    window->Slider1()->setValue(3);
    window->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window = wPreferences::instance();
    QVERIFY(window->cbSound()->isChecked());
    QVERIFY(!window->cbBorder()->isChecked());
    QVERIFY(window->cbPulse()->isChecked());
    QCOMPARE(window->Slider1()->value(), 3);
    QCOMPARE(window->GroupBox1()->title(), QStringLiteral("Maximum Card Flips: 3"));
}

void PreferencesWindowTest::menuItemOpensIt() {
    // Beside the set-up window, from the shared menu.
    wDrillParam* setup = wDrillParam::instance();
    // Brings the menu actions' enabled states up to date before the check.
    Menu::instance().update();
    QVERIFY(FilePreferences()->isEnabled());
    FilePreferences()->trigger();
    wPreferences* window = wPreferences::openInstance();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(wDrillParam::openInstance(), setup);
    // A second trigger brings back the same preferences window, so the set-up window and this one
    // are the only two open.
    FilePreferences()->trigger();
    QCOMPARE(wPreferences::openInstance(), window);
    QCOMPARE(platform::Window::openWindows().size(), 2);
}
