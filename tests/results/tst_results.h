/*
 * Declares the Qt Test classes for the results windows, the print path, the score report and the
 * group socket, all run from one test executable. ResultsFixture holds a finished round and a
 * recording sender for each test. Its three subclasses call setUpRound from their init slot and
 * tearDownRound from their cleanup slot, so every test function in them starts with a fresh round
 * and a fresh sender. GroupSocketTest derives from QObject directly, so its tests get neither.
 * QtTest pairs each `_data` slot with the test slot of the same name and runs that test once per
 * row.
 */
#pragma once

#include <QObject>
#include <memory>

#include "ResultsTestSupport.h"
#include "support/TestSupport.h"

// Every test here starts from a finished round and records its score reports: nothing in this executable
// ever reaches the network.
class ResultsFixture : public QObject {
    Q_OBJECT
protected:
    void setUpRound();
    void tearDownRound();
    // Closes the window and checks that its score report carries exactly this name.
    void closeAndCheckTheReportedName(const testing::ResultsView& view, const QString& name);
    // Owned by the fixture and meant to exist only between setUpRound and tearDownRound, which the
    // subclasses' init and cleanup slots call around each test function.
    std::unique_ptr<testing::FinishedRound> round_;
    // The sender that the score report goes to in these tests, so what a window would send can be
    // checked without sockets.
    std::unique_ptr<testing::RecordingSender> sender_;
};

// Tests of the results windows: the time, score and date lines, the chime, the name field and its
// undo and redo, the Again and Quit paths, the border animation and the missed-card area.
class ResultWindowsTest : public ResultsFixture {
    Q_OBJECT
private slots:
    void init() { setUpRound(); }
    void cleanup() { tearDownRound(); }
    void timeLine_data();
    void timeLine();
    void untimedRoundShowsNoTimeLine_data();
    void untimedRoundShowsNoTimeLine();
    void scoreAndDateLines_data();
    void scoreAndDateLines();
    void chimeAtOpening_data();
    void chimeAtOpening();
    void nameGate_data();
    void nameGate();
    void nameFieldTakesOneLineOfAtMost52_data();
    void nameFieldTakesOneLineOfAtMost52();
    void nameFieldEditsCanBeUndone_data();
    void nameFieldEditsCanBeUndone();
    void pasteIsAnUndoStepOfItsOwn_data();
    void pasteIsAnUndoStepOfItsOwn();
    void redoKeepsTheName_data();
    void redoKeepsTheName();
    void anyRunOfEditsDoesWhatEachEditSays();
    void nameSetByCodeFollowsTheRule_data();
    void nameSetByCodeFollowsTheRule();
    void againShowsSetUpBeforeClosing_data();
    void againShowsSetUpBeforeClosing();
    void quitClosesAndReportsFirst_data();
    void quitClosesAndReportsFirst();
    void quitWaitIsBoundedByTheClick_data();
    void quitWaitIsBoundedByTheClick();
    void borderAnimation_data();
    void borderAnimation();
    void borderAnimationStandsStillWhileOff_data();
    void borderAnimationStandsStillWhileOff();
    void missedCardArea_data();
    void missedCardArea();
    void missedCardAreaIsReadOnlyAndScrolls();
    void disclosureTriangleTurnsOnlyItself();
};

// Tests of printing from the results window: the page, the print action while the dialog is up,
// cancel, and two separate one-page jobs.
class PrintTest : public ResultsFixture {
    Q_OBJECT
private slots:
    void init() { setUpRound(); }
    void cleanup() { tearDownRound(); }
    void page_data();
    void page();
    void printIsOffWhileTheDialogIsUp_data();
    void printIsOffWhileTheDialogIsUp();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void twoPrintsAreTwoOnePageJobs();
};

// Tests of the score report line and of when it is sent.
class ScoreReportTest : public ResultsFixture {
    Q_OBJECT
private slots:
    void init() { setUpRound(); }
    void cleanup() { tearDownRound(); }
    void reportLine_data();
    void reportLine();
    void timedStateComesFromTheOpening();
    void reportingOffSendsNothing_data();
    void reportingOffSendsNothing();
};

// Has no fixture, so these tests work on addresses and packets alone, without a finished round or
// a recording sender.
class GroupSocketTest : public QObject {
    Q_OBJECT
private slots:
    void addressOfHash_data();
    void addressOfHash();
    void groupAddress_data();
    void groupAddress();
    void classDAddress_data();
    void classDAddress();
    void packet_data();
    void packet();
    void unboundSocketDoesNothing();
};
