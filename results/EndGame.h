#pragma once

#include <cstdint>

#include "platform/Window.h"
#include "results/ResultsShared.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The results window after a perfect round: the award star, the score, time and date lines and the student's
// name, with Print (the certificate), Again and Quit. Closing it sends the score report when reporting is on.
class EndGame : public platform::SingleWindow<EndGame> {
    Q_OBJECT
public:
    EndGame();

    platform::Canvas* Canvas2() const { return Canvas2_; }
    platform::Canvas* Canvas1() const { return Canvas1_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QPushButton* cmdPrint() const { return cmdPrint_; }
    QLineEdit* EditField1() const { return EditField1_; }
    QLabel* StaticText4() const { return StaticText4_; }
    QLabel* StaticText5() const { return StaticText5_; }
    platform::Canvas* Canvas3() const { return Canvas3_; }
    QTimer* Timer1() const { return Timer1_; }
    platform::Canvas* Canvas4() const { return Canvas4_; }

    void PushButton1_Action();
    void PushButton2_Action();
    void cmdPrint_Action();
    void EditField1_TextChange();
    void Timer1_Action();

    void Event_Open() override;
    void Event_Close() override;
    void PrintSelected();

protected:
    int32_t iTimerLoopCounter = 0;

private:
    void CreateControls();

    platform::Canvas* Canvas2_ = nullptr;
    platform::Canvas* Canvas1_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QLineEdit* EditField1_ = nullptr;
    QLabel* StaticText4_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    platform::Canvas* Canvas3_ = nullptr;
    QTimer* Timer1_ = nullptr;
    platform::Canvas* Canvas4_ = nullptr;
    ResultsShared shared_;
};
