/*
 * Declares the results window for a round with misses as a platform::SingleWindow whose getters
 * hand out its controls, with one handler per control and overrides for opening and closing. Each
 * control pointer starts null until the window's own code sets it, so a getter answers nullptr
 * before then. The shared results state is held in shared_.
 */
#pragma once

#include <cstdint>

#include "platform/Window.h"
#include "results/ResultsShared.h"

// Forward declarations are enough here because the header only stores and returns pointers to
// these Qt types.
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The results window after a round with misses: the score, time and date lines, the list of missed cards and
// the student's name, with Print (the results sheet), Again and Quit. Closing it sends the score report when
// reporting is on.
class wResults2 : public platform::SingleWindow<wResults2> {
    Q_OBJECT
public:
    wResults2();

    platform::Canvas* Canvas1() const { return Canvas1_; }
    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QLabel* StaticText2() const { return StaticText2_; }
    QLabel* StaticText5() const { return StaticText5_; }
    QLineEdit* EditField1() const { return EditField1_; }
    QTimer* Timer1() const { return Timer1_; }
    platform::Canvas* Canvas2() const { return Canvas2_; }
    platform::Canvas* Canvas3() const { return Canvas3_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    QPushButton* cmdPrint() const { return cmdPrint_; }
    QPlainTextEdit* EditField2() const { return EditField2_; }
    platform::Canvas* Canvas4() const { return Canvas4_; }
    platform::Canvas* Canvas5() const { return Canvas5_; }
    QAbstractButton* DisclosureTriangle1() const { return DisclosureTriangle1_; }

    void EditField1_TextChange();
    void Timer1_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    void cmdPrint_Action();

    void Event_Open() override;
    void Event_Close() override;
    void PrintSelected();

protected:
    // Starts at 0 for each new window; being protected, it can also be reached by derived classes.
    int32_t iTimerLoopCounter = 0;

private:
    void CreateControls();

    platform::Canvas* Canvas1_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    QLineEdit* EditField1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    platform::Canvas* Canvas2_ = nullptr;
    platform::Canvas* Canvas3_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPlainTextEdit* EditField2_ = nullptr;
    platform::Canvas* Canvas4_ = nullptr;
    platform::Canvas* Canvas5_ = nullptr;
    QAbstractButton* DisclosureTriangle1_ = nullptr;
    // Held by value, so it is created and destroyed together with this window.
    ResultsShared shared_;
};
