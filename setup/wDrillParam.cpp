#include "setup/wDrillParam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "app/Menu.h"
#include "app/Product.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/MessageBox.h"
#include "round/MainGame.h"
#include "platform/Controls.h"

namespace {

const QSize kContentSize(571, 227);
constexpr int kTextPoints = 12;

QFont layoutFont() { return platform::screenFont(QStringLiteral("Geneva"), kTextPoints); }

template <class Control>
Control* makeControl(QWidget* parent, const char* name, const QString& text, QRect place) {
    return platform::makeTextControl<Control>(parent, name, text, layoutFont(), place);
}

platform::Canvas* makeCanvas(QWidget* parent, const char* name, const QImage* backdrop, QRect place) {
    platform::Canvas* canvas = platform::makeCanvas(parent, place, backdrop);
    canvas->setObjectName(QString::fromLatin1(name));
    return canvas;
}

}  // namespace

wDrillParam::wDrillParam()
    : SingleWindow(Window::Layout{QStringLiteral("Drill Parameters Selection"), kContentSize, false}) {
    Layout();
    CreateControls();
}

void wDrillParam::Layout() { Menu::instance().attach(this); }

void wDrillParam::CreateControls() {
    QWidget* window = content();
    // Created in this order on purpose: a group box before what lies in it, and where strips overlap the
    // later one lies on top.
    canvas1_ = makeCanvas(window, "Canvas1", MusicNotesBackdrop(), {-25, -25, 57, 290});
    canvas2_ = makeCanvas(window, "Canvas2", MusicNotesBackdrop(), {540, -37, 55, 290});
    canvas3_ = makeCanvas(window, "Canvas3", MusicNotesBackdrop(), {-37, 240, 69, 168});
    canvas4_ = makeCanvas(window, "Canvas4", MusicNotesBackdrop(), {540, 235, 60, 120});
    canvas5_ = makeCanvas(window, "Canvas5", pProgramTitle(), {708, 116, 486, 62});

    stVersion_ = makeControl<QLabel>(window, "stVersion", QString(), {708, 233, 100, 20});
    stVersion_->setAlignment(Qt::AlignCenter);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(100);

    groupBox3_ =
        makeControl<QGroupBox>(window, "GroupBox3", QStringLiteral("Practice Set"), {58, 24, 396, 80});
    checkBox1_ =
        makeControl<QCheckBox>(groupBox3_, "CheckBox1", QStringLiteral("Key Signature"), {80, 76, 105, 20});
    checkBox2_ =
        makeControl<QCheckBox>(groupBox3_, "CheckBox2", QStringLiteral("Symbols"), {215, 76, 80, 20});
    checkBox3_ =
        makeControl<QCheckBox>(groupBox3_, "CheckBox3", QStringLiteral("Treble Clef"), {80, 47, 105, 20});
    checkBox4_ =
        makeControl<QCheckBox>(groupBox3_, "CheckBox4", QStringLiteral("Bass Clef"), {215, 47, 90, 20});
    checkBox5_ =
        makeControl<QCheckBox>(groupBox3_, "CheckBox5", QStringLiteral("Solfege"), {336, 76, 82, 20});

    groupBox1_ = makeControl<QGroupBox>(window, "GroupBox1", QStringLiteral("Number of Questions"),
                                        {58, 116, 235, 53});
    radioButton1_ =
        makeControl<QRadioButton>(groupBox1_, "RadioButton1", QStringLiteral("10"), {67, 140, 40, 20});
    radioButton2_ =
        makeControl<QRadioButton>(groupBox1_, "RadioButton2", QStringLiteral("25"), {138, 140, 45, 20});
    radioButton3_ =
        makeControl<QRadioButton>(groupBox1_, "RadioButton3", QStringLiteral("50"), {206, 140, 60, 20});

    groupBox2_ = makeControl<QGroupBox>(window, "GroupBox2", QStringLiteral("Timer"), {309, 116, 124, 52});
    radioButton4_ =
        makeControl<QRadioButton>(groupBox2_, "RadioButton4", QStringLiteral("On"), {325, 140, 50, 20});
    radioButton5_ =
        makeControl<QRadioButton>(groupBox2_, "RadioButton5", QStringLiteral("Off"), {381, 140, 46, 20});

    pushButton1_ =
        makeControl<QPushButton>(window, "PushButton1", QStringLiteral("Begin"), {448, 129, 57, 39});
    pushButton1_->setDefault(true);
    setReturnButton(pushButton1_);

    // The boxes in the order of the practice sets, not of the rows on screen.
    const QList<QWidget*> tabOrder{checkBox1_,    checkBox2_,    checkBox3_,    checkBox4_,
                                   checkBox5_,    radioButton1_, radioButton2_, radioButton3_,
                                   radioButton4_, radioButton5_, pushButton1_};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Connected only now, so that building the controls runs no handler.
    connect(timer1_, &QTimer::timeout, this, &wDrillParam::Timer1_Action);
    connect(checkBox1_, &QCheckBox::toggled, this, &wDrillParam::CheckBox1_Action);
    connect(checkBox2_, &QCheckBox::toggled, this, &wDrillParam::CheckBox2_Action);
    connect(checkBox3_, &QCheckBox::toggled, this, &wDrillParam::CheckBox3_Action);
    connect(checkBox4_, &QCheckBox::toggled, this, &wDrillParam::CheckBox4_Action);
    connect(checkBox5_, &QCheckBox::toggled, this, &wDrillParam::CheckBox5_Action);
    // A radio button reports being chosen; the button its group turns off on the way reports nothing.
    const auto whenChosen = [this](QRadioButton* button, void (wDrillParam::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    whenChosen(radioButton1_, &wDrillParam::RadioButton1_Action);
    whenChosen(radioButton2_, &wDrillParam::RadioButton2_Action);
    whenChosen(radioButton3_, &wDrillParam::RadioButton3_Action);
    whenChosen(radioButton4_, &wDrillParam::RadioButton4_Action);
    whenChosen(radioButton5_, &wDrillParam::RadioButton5_Action);
    connect(pushButton1_, &QPushButton::clicked, this, &wDrillParam::PushButton1_Action);

    timer1_->start();
}

void wDrillParam::Event_Open() {
    // The window reaches itself through its getter, which already answers with this window.
    wDrillParam* self = instance();
    self->setBackdrop(pDrillParamBackdrop());
    stVersion()->setText(QStringLiteral("version ") + Product::kVersion);

    mGlobals::iTime = 0;
    mGlobals::iScore = 0;
    mGlobals::iQuestionNumber = 1;
    mGlobals::sIncorrectListing.clear();
    mGlobals::iPlaySound = 0;
    // Entries 0 to 88 only: the last of the 90 entries keeps its value.
    std::fill(mGlobals::bAlreadyAsked.begin(), mGlobals::bAlreadyAsked.begin() + 89, false);
    mGlobals::bAlreadyAsked[0] = true;
    self->content()->setFixedSize(kContentSize);

    // The choices as the student last left them. Each change reaches its choice handler, as a click would,
    // and counts toward the click-sound gate cleared above. "Solfege" is only ever turned on: a new box is
    // off already.
    CheckBox1()->setChecked(mGlobals::bKeySignature);
    CheckBox2()->setChecked(mGlobals::bSymbols);
    CheckBox3()->setChecked(mGlobals::bTrebleClef);
    CheckBox4()->setChecked(mGlobals::bBassClef);
    if (mGlobals::bSolfege)
        CheckBox5()->setChecked(true);

    if (mGlobals::iTotalQuestions <= 10)
        RadioButton1()->setChecked(true);
    else if (mGlobals::iTotalQuestions == 25)
        RadioButton2()->setChecked(true);
    else if (mGlobals::iTotalQuestions == 50)
        RadioButton3()->setChecked(true);

    if (mGlobals::bIsTimerOn)
        RadioButton4()->setChecked(true);
    else
        RadioButton5()->setChecked(true);
}

void wDrillParam::practiceSetChanged(QCheckBox* box, bool& flag) {
    flag = box->isChecked();
    ++mGlobals::iPlaySound;
    // The first two choice events after an opening never sound, and turning a box off never does.
    if (mGlobals::iPlaySound > 2 && box->isChecked())
        ResourceCatalogue::playSound(ElectronicBleep());
}

void wDrillParam::radioButtonChanged(QRadioButton* button) {
    ++mGlobals::iPlaySound;
    if (mGlobals::iPlaySound > 2 && button->isChecked())
        ResourceCatalogue::playSound(ElectronicBleep());
}

void wDrillParam::CheckBox1_Action() { practiceSetChanged(CheckBox1(), mGlobals::bKeySignature); }
void wDrillParam::CheckBox2_Action() { practiceSetChanged(CheckBox2(), mGlobals::bSymbols); }
void wDrillParam::CheckBox3_Action() { practiceSetChanged(CheckBox3(), mGlobals::bTrebleClef); }
void wDrillParam::CheckBox4_Action() { practiceSetChanged(CheckBox4(), mGlobals::bBassClef); }
void wDrillParam::CheckBox5_Action() { practiceSetChanged(CheckBox5(), mGlobals::bSolfege); }
void wDrillParam::RadioButton1_Action() { radioButtonChanged(RadioButton1()); }
void wDrillParam::RadioButton2_Action() { radioButtonChanged(RadioButton2()); }
void wDrillParam::RadioButton3_Action() { radioButtonChanged(RadioButton3()); }
void wDrillParam::RadioButton4_Action() { radioButtonChanged(RadioButton4()); }
void wDrillParam::RadioButton5_Action() { radioButtonChanged(RadioButton5()); }

void wDrillParam::PushButton1_Action() {
    ResourceCatalogue::playSound(ElectronicBleep());
    using namespace mGlobals;
    // The flags, not the boxes, decide: they are what the card pick reads.
    if (!bKeySignature && !bSymbols && !bTrebleClef && !bBassClef && !bSolfege) {
        platform::showMessage(QStringLiteral("At least one card set must be selected."));
        return;
    }
    // With no button of a group on, its option keeps its value.
    if (RadioButton1()->isChecked())
        iTotalQuestions = 10;
    else if (RadioButton2()->isChecked())
        iTotalQuestions = 25;
    else if (RadioButton3()->isChecked())
        iTotalQuestions = 50;
    iQuestionsRemaining = iTotalQuestions;
    if (RadioButton4()->isChecked())
        bIsTimerOn = true;
    if (RadioButton5()->isChecked())
        bIsTimerOn = false;

    // The round window reads the options as it opens; this window goes only once it stands.
    MainGame::instance()->Show();
    wDrillParam::instance()->closeWindow();
}

void wDrillParam::Timer1_Action() {
    if (!mGlobals::bBorderAnimation)
        return;
    // 35 ticks down, then 36 up: every cycle ends a pixel higher than the last, and nothing bounds it.
    if (iTimerLoopCounter == 0)
        iTimerLoopCounter = 1;
    if (iTimerLoopCounter == 71)
        iTimerLoopCounter = 0;
    ++iTimerLoopCounter;
    const int step = iTimerLoopCounter < 36 ? 1 : -1;
    for (platform::Canvas* strip : {Canvas1(), Canvas2(), Canvas3(), Canvas4()})
        strip->move(strip->x(), strip->y() + step);
}
