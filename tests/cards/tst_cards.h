/*
 * Declares the two test classes of the cards suite; each private slot is a test, and a slot ending
 * in _data supplies rows to the slot of the same name without that suffix.
 */
#pragma once

#include <QObject>

/* Tests of the card table, swept over every card number. */
class CardBankTest : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void everyArrangementPointsAtItsOnlyCorrectCaption_data();
    void everyArrangementPointsAtItsOnlyCorrectCaption();
    void onlyTheseArrangementsRepeatAWrongCaption();
    void solfegeArrangementKStoresK();
    void particularArrangements_data();
    void particularArrangements();
    void titles_data();
    void titles();
    void titlesFollowTheirSet();
    void textsArePlainAndTidy();
    void sharpSignOnlyOnCardOne();
};

/* Tests of set lookup and picking; init runs before every test and data row. */
class CardPickingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void setTable_data();
    void setTable();
    void lookupBoundaries_data();
    void lookupBoundaries();
    void usedUpTest_data();
    void usedUpTest();
    void unaskedCardsComeUpEquallyOften_data();
    void unaskedCardsComeUpEquallyOften();
    void eachSelectedSetIsChosenEquallyOften_data();
    void eachSelectedSetIsChosenEquallyOften();
    void aRoundNeverRepeatsACardUntilItsSetStartsOver_data();
    void aRoundNeverRepeatsACardUntilItsSetStartsOver();
    void everyCardMarkedStillGivesACard_data();
    void everyCardMarkedStillGivesACard();
    void noSetSelectedGivesSomeCard();
};
