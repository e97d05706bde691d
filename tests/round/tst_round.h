#pragma once

#include <QObject>

// The round window as built and opened: controls, fonts, texts, timers, activation, getter.
class RoundWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void windowSettings();
    void geometry_data();
    void geometry();
    void fontsFromAppearanceUpdate_data();
    void fontsFromAppearanceUpdate();
    void initialState();
    void opening_data();
    void opening();
    void activationPutsTheLastCardBack();
    void oneWindowThroughTheGetter();
};

// One card on the card view.
class SetQuestionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cardNumbers_data();
    void cardNumbers();
    void arrangementIsTheWholePartOfFourUPlusOne();
    void everyArrangementComesUp();
    void missingPictureShowsNoPicture();
    void canvasIsPaintedBeforeTheCallReturns();
    void oneFlipBenchmark();
};

// Dealing, the Enter/Continue cycle, scoring, the missed-card list and the hand-over.
class AnswerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstDealComesFromItsTimerWithoutPauses();
    void buttonDealsPauseAfterEachFlipAndMarkOnlyTheLast_data();
    void buttonDealsPauseAfterEachFlipAndMarkOnlyTheLast();
    void enterContinueCycle_data();
    void enterContinueCycle();
    void missShowsTheCorrectCaption();
    void enterWithNoCardOnViewDoesNothing_data();
    void enterWithNoCardOnViewDoesNothing();
    void returnPressesEnter();
    void clearAnswerLeavesNoButtonChecked_data();
    void clearAnswerLeavesNoButtonChecked();
    void choosingAnAnswerClicks_data();
    void choosingAnAnswerClicks();
    void missedCardList_data();
    void missedCardList();
};

// The clock, the correct-answer pulse and the border strips.
class TimerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void clockText_data();
    void clockText();
    void clockLimit_data();
    void clockLimit();
    void untimedRoundKeepsNoTime();
    void pulse_data();
    void pulse();
    void borderStripsBobAndSink();
    void borderStripsStopBelowTheWindow();
    void borderAnimationOffFreezesThePhase();
};

// "End this Round".
class EndThisRoundTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void enabledOnlyWhileTheRoundWindowIsActive();
    void endsInAFreshSetUpWindowWithoutResults();
};

// Begin in the set-up window, which hands over to the round window.
class BeginTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void refusedWithoutACardSet();
    void writesTheOptionsBeforeTheRoundWindowOpens_data();
    void writesTheOptionsBeforeTheRoundWindowOpens();
};
