#pragma once

#include <cstdint>

#include "platform/Window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// The set-up window, first window of the program and the one every round returns to: the practice sets,
// the round length, the timer and Begin, between two border strips that drift slowly up and down. Each
// opening resets the round state and shows the round options as the student last left them.
class wDrillParam : public platform::SingleWindow<wDrillParam> {
    Q_OBJECT
public:
    wDrillParam();

    // Phase of the border animation; only Timer1_Action moves it.
    int32_t iTimerLoopCounter = 0;

    platform::Canvas* Canvas1() const { return canvas1_; }
    platform::Canvas* Canvas2() const { return canvas2_; }
    platform::Canvas* Canvas3() const { return canvas3_; }
    platform::Canvas* Canvas4() const { return canvas4_; }
    platform::Canvas* Canvas5() const { return canvas5_; }
    QLabel* stVersion() const { return stVersion_; }
    QTimer* Timer1() const { return timer1_; }
    QGroupBox* GroupBox3() const { return groupBox3_; }
    QCheckBox* CheckBox1() const { return checkBox1_; }
    QCheckBox* CheckBox2() const { return checkBox2_; }
    QCheckBox* CheckBox3() const { return checkBox3_; }
    QCheckBox* CheckBox4() const { return checkBox4_; }
    QCheckBox* CheckBox5() const { return checkBox5_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QRadioButton* RadioButton1() const { return radioButton1_; }
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QRadioButton* RadioButton3() const { return radioButton3_; }
    QGroupBox* GroupBox2() const { return groupBox2_; }
    QRadioButton* RadioButton4() const { return radioButton4_; }
    QRadioButton* RadioButton5() const { return radioButton5_; }
    QPushButton* PushButton1() const { return pushButton1_; }

    void Timer1_Action();
    void CheckBox1_Action();
    void CheckBox2_Action();
    void CheckBox3_Action();
    void CheckBox4_Action();
    void CheckBox5_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void RadioButton4_Action();
    void RadioButton5_Action();
    void PushButton1_Action();

    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    // What every practice-set box and every round-length or timer button does with its event.
    void practiceSetChanged(QCheckBox* box, bool& flag);
    void radioButtonChanged(QRadioButton* button);

    platform::Canvas* canvas1_ = nullptr;
    platform::Canvas* canvas2_ = nullptr;
    platform::Canvas* canvas3_ = nullptr;
    platform::Canvas* canvas4_ = nullptr;
    platform::Canvas* canvas5_ = nullptr;
    QLabel* stVersion_ = nullptr;
    QTimer* timer1_ = nullptr;
    QGroupBox* groupBox3_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QCheckBox* checkBox4_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;
    QRadioButton* radioButton2_ = nullptr;
    QRadioButton* radioButton3_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    QRadioButton* radioButton4_ = nullptr;
    QRadioButton* radioButton5_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
};
