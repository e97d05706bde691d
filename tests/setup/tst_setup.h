/*
 * Test classes for the set-up and preferences windows, all built on one fixture. Each class's init
 * and cleanup slots call the fixture's launch and tearDown, and Qt Test runs those slots around
 * every test function. That gives each case a freshly launched program and discards it afterwards.
 * Slots ending in _data supply the rows for the data-driven test of the same name.
 */
#pragma once

#include <QObject>
#include <memory>

namespace testing {
class ProgramFolder;
class CountingSoundOutput;
}  // namespace testing

// Every case starts from a launched program: start-up values set, no window open, a throw-away program folder
// with the click sound in it, and sounds counted instead of played.
class SetupFixture : public QObject {
    Q_OBJECT
public:
    SetupFixture();
    // Declared here and defined where ProgramFolder and CountingSoundOutput are complete, since
    // the std::unique_ptr members must delete those types.
    ~SetupFixture() override;

protected:
    // Called before each test case by the init slots of both test classes.
    void launch();
    // Called after each test case by the cleanup slots, so no folder or counted sound carries over
    // to the next case.
    void tearDown();
    // Owned by the fixture, so they live from launch until tearDown or destruction.
    std::unique_ptr<testing::ProgramFolder> folder_;
    std::unique_ptr<testing::CountingSoundOutput> sounds_;
};

class SetupWindowTest : public SetupFixture {
    Q_OBJECT
private slots:
    void init() { launch(); }
    void cleanup() { tearDown(); }
    void startUpOpensTheSetUpWindow();
    void openingResetsTheRoundState();
    void openingShowsTheChoicesAsLastLeft_data();
    void openingShowsTheChoicesAsLastLeft();
    void getterReturnsTheOpenWindowWithoutASecondReset();
    void windowSettings();
    void picturesOfTheLayout();
    void controls_data();
    void controls();
    void tabOrderFollowsThePracticeSets();
    void radioGroupsAreIndependent();
    void bleepGate_data();
    void bleepGate();
    void clicksReachTheChoiceHandlers();
    void returnPressesBegin_data();
    void returnPressesBegin();
    void borderAnimation_data();
    void borderAnimation();
    void animationSwitchedOffHoldsItsPhase();
    void timerDrivesTheAnimation();
    void newWindowStartsTheAnimationAfresh();
};

class PreferencesWindowTest : public SetupFixture {
    Q_OBJECT
private slots:
    void init() { launch(); }
    void cleanup() { tearDown(); }
    void firstOpeningShowsTheStartUpSettings();
    void windowSettings();
    void controls_data();
    void controls();
    void textsUseTheProgramFont();
    void flagsTakeEffectAtOnce_data();
    void flagsTakeEffectAtOnce();
    void flipCountReachesTheDealsOnlyOnClose_data();
    void flipCountReachesTheDealsOnlyOnClose();
    void closeBoxStoresTheFlipCount();
    void secondRequestBringsTheSameWindow();
    void reopeningShowsTheSettingsAsLastSet();
    void menuItemOpensIt();
};
