/*
 * Declares six QtTest suites as QObject classes. QtTest runs each private slot as a test function.
 * A slot ending in _data builds a row table that QtTest feeds to the slot of the same name without
 * the suffix, running that slot once per row.
 */
#pragma once

#include <QObject>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    /* QtTest calls init before, and cleanup after, every test function in this class. */
    void init();
    void cleanup();
    void startupValuesAfterOpen();
    void osGate_data();
    void osGate();
    void keyFileHasTheLastWord();
    void quitClosesEveryWindowRunningItsCloseHandling();
};

class KeyFileTest : public QObject {
    Q_OBJECT
private slots:
    /* Called before each test function of this class; no cleanup slot follows it. */
    void init();
    void parse_data();
    void parse();
    void readsNoMoreThanTheSecondLineAndHoldsNoMore_data();
    void readsNoMoreThanTheSecondLineAndHoldsNoMore();
    void readFromTheProgramFolder_data();
    void readFromTheProgramFolder();
    void realFileIsReadNoFurtherThanItsSecondLine();
};

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oneInstanceWithTheItemsInOrder();
    void captionsShortcutsAndRoles_data();
    void captionsShortcutsAndRoles();
    void separatorIsAPlainLine();
    void enablingFollowsTheActiveWindow();
    void shortcutsWorkFromAnyWindow_data();
    void shortcutsWorkFromAnyWindow();
    void choosingAnItemRunsTheHandlerBoundToItsName();
};

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void picturesAreRetriedUntilTheyLoadThenKept();
    void refusedPictureIsReadOnce_data();
    void refusedPictureIsReadOnce();
    void refusedPictureIsReadAgainOnceItChanges_data();
    void refusedPictureIsReadAgainOnceItChanges();
    void soundsAndTextsAreTriedOncePerRun();
    void helpTextsComeBackByteForByte();
    void accessorsOpenTheirExactFileNames();
    void cardPictureLookup_data();
    void cardPictureLookup();
    void endOfRunReleasesSoundsAndTexts();
    void soundsPlayOnlyWhenSoundIsOn();
};

/* No init slot is declared, so no per-test setup runs for these tests. */
class SubstitutionTest : public QObject {
    Q_OBJECT
private slots:
    void tableIsAnInvolutionWithinEachClass();
    void texts_data();
    void texts();
    void knownLines_data();
    void knownLines();
};

/* Like SubstitutionTest, this class declares no init or cleanup slot. */
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void pictureDecoderRefusesBadInput_data();
    void pictureDecoderRefusesBadInput();
    void placeUsesWindowCoordinates();
    void windowWithoutCloseBoxIgnoresOutsideCloseRequests();
    void uncheckAllLeavesNoButtonChecked();
};
