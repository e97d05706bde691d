#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Window.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// The round window "Practice": a card picture, four answer captions above it, the Enter/Continue button, the
// panel with score, question number, questions remaining and clock, and the border strips at both edges.
class MainGame : public platform::SingleWindow<MainGame> {
public:
    MainGame();

    int32_t iCorrectAnswerIs = 0;   // answer button (1 to 4) that carries the right caption; 0 = no card
    int32_t iAnswer = 0;            // answer button that was on when Enter was pressed
    bool bAnswerGood = false;       // the answer just scored was right
    int32_t iTimerLoopCounter = 0;  // phase of the border animation

    platform::Canvas* Canvas2() const { return canvas2_; }
    platform::Canvas* Canvas1() const { return canvas1_; }
    QLabel* StaticText5() const { return staticText5_; }
    QFrame* Placard1() const { return placard1_; }
    QLabel* StaticText1() const { return staticText1_; }
    QLabel* StaticText2() const { return staticText2_; }
    QLabel* StaticText3() const { return staticText3_; }
    QLabel* StaticText4() const { return staticText4_; }
    QTimer* Timer1() const { return timer1_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    platform::Canvas* Canvas3() const { return canvas3_; }
    QRadioButton* RadioButton1() const { return radioButton1_; }
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QRadioButton* RadioButton3() const { return radioButton3_; }
    QRadioButton* RadioButton4() const { return radioButton4_; }
    QTimer* Timer2() const { return timer2_; }
    QTimer* Timer3() const { return timer3_; }
    QTimer* Timer4() const { return timer4_; }
    platform::Canvas* Canvas4() const { return canvas4_; }
    platform::Canvas* Canvas5() const { return canvas5_; }
    platform::Canvas* Canvas6() const { return canvas6_; }

    void Timer1_Action();
    void PushButton1_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void RadioButton4_Action();
    void Timer2_Action();
    void Timer3_Action();
    void Timer4_Action();

    QAction* FileEndThisRound() const;
    void AddMenuHandlers();

    void Event_Activate() override;
    void Event_EnableMenuItems() override;
    void Event_Close() override;
    void Event_Open() override;

    bool _FileEndThisRound_Action();

    // The pause after each flip of the button's deals is a bare busy count, invisible from outside; tests
    // watch it through this hook (an empty function: nobody watches).
    static void setFlipPauseObserverForTesting(std::function<void()> observer);

protected:
    int32_t mPickACard();
    bool mSetQuestion(int32_t n);
    void mCheckAnswer();
    void mClearAnswer();
    void mAddOneToQuestNum();
    QString mGetCategory(int32_t n);
    void mCheckAllAsked(const QString& set);
    void mAppearanceUpdate();

private:
    void Layout();
    void CreateControls();
    QRadioButton* answerButton(int32_t number) const;
    void answerChanged(QRadioButton* button);
    void showQuestionsRemaining();
    void deal(bool pauseAfterEachFlip);
    void endRound();

    platform::Canvas* canvas2_ = nullptr;
    platform::Canvas* canvas1_ = nullptr;
    QLabel* staticText5_ = nullptr;
    QFrame* placard1_ = nullptr;
    QLabel* staticText1_ = nullptr;
    QLabel* staticText2_ = nullptr;
    QLabel* staticText3_ = nullptr;
    QLabel* staticText4_ = nullptr;
    QTimer* timer1_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    platform::Canvas* canvas3_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;
    QRadioButton* radioButton2_ = nullptr;
    QRadioButton* radioButton3_ = nullptr;
    QRadioButton* radioButton4_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    QTimer* timer4_ = nullptr;
    platform::Canvas* canvas4_ = nullptr;
    platform::Canvas* canvas5_ = nullptr;
    platform::Canvas* canvas6_ = nullptr;
};
