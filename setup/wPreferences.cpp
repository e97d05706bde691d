/*
 * Builds the preferences window and keeps it in step with mGlobals. Opening copies the sound,
 * border and pulse flags and the flip count into the controls. Each box's toggle writes its flag
 * back at once. The slider changes only the pending iPrefShuffle and the group title, and
 * Event_Close hands that count on.
 */
#include "setup/wPreferences.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QSlider>

#include "app/mGlobals.h"
#include "platform/Controls.h"

namespace {

// The layout's own font; the opening replaces it with the program's font.
QFont layoutFont() { return platform::screenFont(QStringLiteral("Geneva"), 14); }

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect place) {
    return platform::makeTextControl<QCheckBox>(parent, name, caption, layoutFont(), place);
}

}  // namespace

RoundRectangle::RoundRectangle(QWidget* parent) : QWidget(parent) {}

void RoundRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A 1-pixel black frame around a white fill.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // Corner ovals of 16 by 16 pixels.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
}

// The third Layout value true gives the window a close box, so an outside close request closes it.
wPreferences::wPreferences() : SingleWindow(Layout{QStringLiteral("Preferences"), QSize(379, 213), true,
                                                           Layout::Placement::PlatformDefault}) {
    CreateControls();
}

void wPreferences::CreateControls() {
    QWidget* window = content();
    // Created before the other controls, so the ones made after it are stacked above it and stay
    // visible on the panel.
    roundRectangle1_ = platform::placed(new RoundRectangle(window), "RoundRectangle1", {10, 9, 357, 195});
    groupBox1_ = platform::makeTextControl<QGroupBox>(
        window, "GroupBox1", QStringLiteral("Maximum Card Flips: x"), layoutFont(), {30, 119, 323, 74});
    slider1_ = platform::placed(new QSlider(Qt::Horizontal, groupBox1_), "Slider1", {48, 156, 288, 16});
    // 1 to 15 flips; the starting value of 1 is replaced by the stored count each time the window
    // opens.
    slider1_->setRange(1, 15);
    slider1_->setValue(1);
    slider1_->setSingleStep(1);
    // Wider than the whole range: one page step goes all the way to the end it moves toward.
    slider1_->setPageStep(20);
    slider1_->setTracking(true);

    cbSound_ = makeCheckBox(window, "cbSound", QStringLiteral("Sound"), {30, 19, 173, 22});
    cbBorder_ = makeCheckBox(window, "cbBorder", QStringLiteral("Border Animation"), {30, 51, 173, 22});
    cbPulse_ = makeCheckBox(window, "cbPulse", QStringLiteral("Pulse Display of Correct Answers"),
                            {30, 84, 268, 22});

    // Tab order runs slider, Sound, Border Animation, Pulse.
    QWidget::setTabOrder(slider1_, cbSound_);
    QWidget::setTabOrder(cbSound_, cbBorder_);
    QWidget::setTabOrder(cbBorder_, cbPulse_);

    connect(slider1_, &QSlider::valueChanged, this, &wPreferences::Slider1_ValueChanged);
    connect(cbSound_, &QCheckBox::toggled, this, &wPreferences::cbSound_Action);
    connect(cbBorder_, &QCheckBox::toggled, this, &wPreferences::cbBorder_Action);
    connect(cbPulse_, &QCheckBox::toggled, this, &wPreferences::cbPulse_Action);
}

void wPreferences::Event_Open() {
    // Fonts are set first, from the program's current font, before any values are shown.
    mAppearanceUpdate();
    // setChecked emits toggled only when the state changes, and the handler then writes the same
    // value back to mGlobals.
    cbSound()->setChecked(mGlobals::bSoundOn);
    cbBorder()->setChecked(mGlobals::bBorderAnimation);
    cbPulse()->setChecked(mGlobals::bPulseCAnswer);
    // Emits valueChanged only when the value differs, which updates iPrefShuffle. The next line
    // covers an unchanged value, where no signal fires.
    Slider1()->setValue(mGlobals::iFlipShuffle);
    iPrefShuffle = mGlobals::iFlipShuffle;
    // The title must show the count even when the slider did not move, since no signal redrew it
    // then.
    showFlipCount();
}

void wPreferences::Event_Close() {
    // The flip count reaches the deals only now, so a round in progress keeps its count while it is open.
    if (iPrefShuffle != mGlobals::iFlipShuffle)
        mGlobals::iFlipShuffle = iPrefShuffle;
}

void wPreferences::mAppearanceUpdate() {
    // Two points larger than the program's font size, e.g. 12 gives 14.
    const QFont font = platform::screenFont(mGlobals::sTheFont, mGlobals::iTheFontSize + 2);
    for (QWidget* text : {static_cast<QWidget*>(cbSound()), static_cast<QWidget*>(cbBorder()),
                          static_cast<QWidget*>(cbPulse()), static_cast<QWidget*>(GroupBox1())})
        text->setFont(font);
}

void wPreferences::showFlipCount() {
    GroupBox1()->setTitle(QStringLiteral("Maximum Card Flips: ") + QString::number(iPrefShuffle));
}

void wPreferences::Slider1_ValueChanged() {
    // Only the pending count changes; mGlobals is left alone until the window closes.
    iPrefShuffle = Slider1()->value();
    showFlipCount();
}

// Each box writes its flag the moment it toggles.
void wPreferences::cbSound_Action() { mGlobals::bSoundOn = cbSound()->isChecked(); }
void wPreferences::cbBorder_Action() { mGlobals::bBorderAnimation = cbBorder()->isChecked(); }
void wPreferences::cbPulse_Action() { mGlobals::bPulseCAnswer = cbPulse()->isChecked(); }
