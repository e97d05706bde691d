#pragma once

#include <QWidget>
#include <cstdint>

#include "platform/Window.h"

class QCheckBox;
class QGroupBox;
class QSlider;

// A white panel with a thin black rounded frame.
class RoundRectangle : public QWidget {
    Q_OBJECT
public:
    explicit RoundRectangle(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The preferences window: sound, the border animation and the pulse of the correct answer take effect the
// moment their boxes change; the number of card flips chosen on the slider only when the window closes, so
// the deals of a round in progress keep their count while it is open.
class wPreferences : public platform::SingleWindow<wPreferences> {
    Q_OBJECT
public:
    wPreferences();

    RoundRectangle* RoundRectangle1() const { return roundRectangle1_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QSlider* Slider1() const { return slider1_; }
    QCheckBox* cbSound() const { return cbSound_; }
    QCheckBox* cbBorder() const { return cbBorder_; }
    QCheckBox* cbPulse() const { return cbPulse_; }

    void Slider1_ValueChanged();
    void cbSound_Action();
    void cbBorder_Action();
    void cbPulse_Action();

    void Event_Close() override;
    void Event_Open() override;
    void mAppearanceUpdate();

protected:
    // The flip count the slider shows, stored into mGlobals::iFlipShuffle when the window closes.
    int32_t iPrefShuffle = 0;

private:
    void CreateControls();
    void showFlipCount();

    RoundRectangle* roundRectangle1_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QSlider* slider1_ = nullptr;
    QCheckBox* cbSound_ = nullptr;
    QCheckBox* cbBorder_ = nullptr;
    QCheckBox* cbPulse_ = nullptr;
};
