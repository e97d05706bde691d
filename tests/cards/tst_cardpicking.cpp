/*
 * Tests CardPicking: which set each card number belongs to, the clearing of a used-up set's marks,
 * and the random pick of a card. The selection lives in the mGlobals set flags and the asked marks
 * in mGlobals::bAlreadyAsked, a 90-slot array the tests index by card number; select and markOnly
 * set both before a call, and init resets the program state before each test so nothing carries
 * over. setCards is a separate copy of the set table that results are checked against, and the
 * statistical tests count thousands of picks and compare them with a chi-square bound.
 */
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "app/mGlobals.h"
#include "round/CardPicking.h"
#include "support/TestSupport.h"
#include "tst_cards.h"

using Marks = std::array<bool, 90>;

namespace {

// Inclusive at both ends: numbers(45, 61) gives the 17 bass cards.
QList<int32_t> numbers(int32_t first, int32_t last) {
    QList<int32_t> list;
    for (int32_t n = first; n <= last; ++n) list << n;
    return list;
}

// Which cards belong to which set, written out independently of the program's own table.
const QMap<QString, QList<int32_t>>& setCards() {
    // Built on first use: key has 14 cards (1, 12, 14 to 18, 38 to 44), symbol 24, treble 17, bass
    // 17 and Solfege 16, 88 in all, each card 1 to 88 in exactly one set.
    static const QMap<QString, QList<int32_t>> sets{
        {"key", QList<int32_t>{1, 12} + numbers(14, 18) + numbers(38, 44)},
        {"symbol", numbers(2, 11) + QList<int32_t>{13, 19, 20} + numbers(62, 72)},
        {"treble", numbers(21, 37)},
        {"bass", numbers(45, 61)},
        {"Solfege", numbers(73, 88)},
    };
    return sets;
}

// A number in no set, such as 0 or 89, gives a null QString.
QString setOf(int32_t card) {
    for (auto it = setCards().begin(); it != setCards().end(); ++it)
        if (it.value().contains(card)) return it.key();
    return QString();
}

// Each flag follows whether the list names its set, so an empty list clears all five.
void select(const QStringList& sets) {
    mGlobals::bKeySignature = sets.contains("key");
    mGlobals::bSymbols = sets.contains("symbol");
    mGlobals::bTrebleClef = sets.contains("treble");
    mGlobals::bBassClef = sets.contains("bass");
    mGlobals::bSolfege = sets.contains("Solfege");
}

// Clears every mark first, so only the listed numbers stay marked, 0 and 89 included when listed.
void markOnly(const QList<int32_t>& cards) {
    mGlobals::bAlreadyAsked.fill(false);
    for (int32_t n : cards) mGlobals::bAlreadyAsked[n] = true;
}

// Reads the marks back in ascending order.
QList<int32_t> marked() {
    QList<int32_t> list;
    for (int32_t n = 0; n < int32_t(mGlobals::bAlreadyAsked.size()); ++n)
        if (mGlobals::bAlreadyAsked[n]) list << n;
    return list;
}

// Pearson's statistic of counts against equal expected counts.
double chiSquare(const QList<int>& counts) {
    double total = 0;
    for (int c : counts) total += c;
    const double expected = total / counts.size();
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

// The statistic that a fair draw exceeds with probability 1e-4 (Wilson-Hilferty approximation). The draws
// come from a fixed seed, so a pass or a fail is the same on every run.
double criticalValue(int degreesOfFreedom) {
    // With 3 degrees of freedom h = 2/27, about 0.0741, and the bound is 3 × (1 − 0.0741 + 3.719 ×
    // 0.2722)³, about 3 × 1.938³ or 21.8.
    const double h = 2.0 / (9.0 * degreesOfFreedom);
    return degreesOfFreedom * std::pow(1.0 - h + 3.719 * std::sqrt(h), 3);
}

// Joins with single spaces, as '45 46 88', for failure messages.
QString describe(const QList<int32_t>& list) {
    QStringList parts;
    for (int32_t n : list) parts << QString::number(n);
    return parts.join(' ');
}

}  // namespace

// Runs before every test function and every data row, so marks and selections left by one row
// never reach the next.
void CardPickingTest::init() {
    testing::resetProgramState();
}

// The sizes restate setCards, so a change to that table is caught as well.
void CardPickingTest::setTable_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("size");
    QTest::newRow("key") << "key" << 14;
    QTest::newRow("symbol") << "symbol" << 24;
    QTest::newRow("treble") << "treble" << 17;
    QTest::newRow("bass") << "bass" << 17;
    QTest::newRow("Solfege") << "Solfege" << 16;
}

// Every number 1 to 88 must give one of the five set names; the cards found for this row's set
// must equal setCards in ascending order, and no message may be raised.
void CardPickingTest::setTable() {
    QFETCH(QString, set);
    QFETCH(int, size);
    testing::RecordingMessageBox messages;
    QList<int32_t> found;
    for (int32_t n = 1; n <= 88; ++n) {
        const QString category = CardPicking::mGetCategory(n);
        QVERIFY2(setCards().contains(category), qPrintable(QString::number(n) + " gives '" + category + "'"));
        if (category == set) found << n;
    }
    QCOMPARE(found, setCards().value(set));
    QCOMPARE(found.size(), size);
    QCOMPARE(messages.texts, QStringList());
}

// Rows probe each boundary between sets and the numbers outside them: 89 must give Solfege with no
// message, while 0, 90, negatives and the Int32 extremes give a null string and one error message.
void CardPickingTest::lookupBoundaries_data() {
    QTest::addColumn<int32_t>("number");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("error");
    QTest::newRow("0") << 0 << "" << true;
    QTest::newRow("-1") << -1 << "" << true;
    QTest::newRow("90") << 90 << "" << true;
    QTest::newRow("smallest Int32") << int32_t(INT_MIN) << "" << true;
    QTest::newRow("largest Int32") << int32_t(INT_MAX) << "" << true;
    QTest::newRow("89, the last mark") << 89 << "Solfege" << false;
    QTest::newRow("1") << 1 << "key" << false;
    QTest::newRow("2") << 2 << "symbol" << false;
    QTest::newRow("12") << 12 << "key" << false;
    QTest::newRow("13") << 13 << "symbol" << false;
    QTest::newRow("20") << 20 << "symbol" << false;
    QTest::newRow("21") << 21 << "treble" << false;
    QTest::newRow("37") << 37 << "treble" << false;
    QTest::newRow("38") << 38 << "key" << false;
    QTest::newRow("44") << 44 << "key" << false;
    QTest::newRow("45") << 45 << "bass" << false;
    QTest::newRow("61") << 61 << "bass" << false;
    QTest::newRow("62") << 62 << "symbol" << false;
    QTest::newRow("72") << 72 << "symbol" << false;
    QTest::newRow("73") << 73 << "Solfege" << false;
    QTest::newRow("88") << 88 << "Solfege" << false;
}

void CardPickingTest::lookupBoundaries() {
    QFETCH(int32_t, number);
    QFETCH(QString, set);
    QFETCH(bool, error);
    testing::RecordingMessageBox messages;
    const QString result = CardPicking::mGetCategory(number);
    QCOMPARE(result, set);
    // An error must give a null QString, not merely an empty one, and a valid number never a null
    // one.
    QCOMPARE(result.isNull(), error);
    QCOMPARE(messages.texts, error ? QStringList{"Error 00192-0001"} : QStringList());
}

// A set with any card unmarked keeps all marks; a used-up set loses only its own cards' marks; a
// name that matches no set exactly, by case or by being empty, changes nothing.
void CardPickingTest::usedUpTest_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QList<int32_t>>("before");
    QTest::addColumn<QList<int32_t>>("after");
    // 0 and 89 lie in no set, and 2, 21 and 62 belong to other sets, so these marks must survive a
    // bass reset.
    const QList<int32_t> others{0, 2, 21, 62, 89};
    QTest::newRow("bass with one card left") << "bass" << numbers(45, 60) << numbers(45, 60);
    QTest::newRow("bass with its last card left")
        << "bass" << numbers(46, 61) + others << numbers(46, 61) + others;
    QTest::newRow("bass used up") << "bass" << numbers(45, 61) + others << others;
    QTest::newRow("key used up, scattered")
        << "key" << setCards()["key"] + QList<int32_t>{2, 13, 19, 45} << QList<int32_t>{2, 13, 19, 45};
    QTest::newRow("symbol used up") << "symbol" << setCards()["symbol"] + QList<int32_t>{1, 12}
                                    << QList<int32_t>{1, 12};
    QTest::newRow("treble used up") << "treble" << numbers(20, 38) << QList<int32_t>{20, 38};
    QTest::newRow("Solfege used up, 0 and 89 kept")
        << "Solfege" << QList<int32_t>{0} + numbers(72, 89) << QList<int32_t>{0, 72, 89};
    QTest::newRow("no such set") << "Bass" << numbers(0, 89) << numbers(0, 89);
    QTest::newRow("wrong case") << "solfege" << numbers(0, 89) << numbers(0, 89);
    QTest::newRow("empty") << "" << numbers(0, 89) << numbers(0, 89);
}

void CardPickingTest::usedUpTest() {
    QFETCH(QString, set);
    QFETCH(QList<int32_t>, before);
    QFETCH(QList<int32_t>, after);
    markOnly(before);
    CardPicking::mCheckAllAsked(set);
    // Rows build after by joining lists, as numbers(46, 61) followed by 0, so it is sorted to
    // match marked().
    std::sort(after.begin(), after.end());
    QCOMPARE(marked(), after);
}

// One row per set alone with nothing asked, then rows with asked cards in runs and scattered
// within and across sets.
void CardPickingTest::unaskedCardsComeUpEquallyOften_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QList<int32_t>>("asked");
    for (const QString& set : setCards().keys())
        QTest::addRow("%s", qPrintable(set)) << QStringList{set} << QList<int32_t>();
    // A draw that walks on from a random start past asked cards favours the card after a run of them.
    QTest::newRow("treble, first ten asked") << QStringList{"treble"} << numbers(21, 30);
    QTest::newRow("key, scattered asked") << QStringList{"key"} << QList<int32_t>{1, 12, 16, 40, 41};
    QTest::newRow("Solfege, half asked") << QStringList{"Solfege"} << numbers(73, 80);
    QTest::newRow("key and symbol") << QStringList{"key", "symbol"} << QList<int32_t>{2, 3, 4, 5, 6, 7, 14};
    QTest::newRow("three sets") << QStringList{"symbol", "bass", "Solfege"} << QList<int32_t>{45, 46, 88};
    QTest::newRow("all five") << setCards().keys() << QList<int32_t>();
    QTest::newRow("all five, runs asked")
        << setCards().keys() << numbers(10, 11) + numbers(80, 88) + QList<int32_t>{1};
}

// 20000 picks with the marks left alone, so each pick draws from the same unasked cards; counts
// are compared only within a set, since the next test expects sets, not cards, to come up equally
// often.
void CardPickingTest::unaskedCardsComeUpEquallyOften() {
    QFETCH(QStringList, sets);
    QFETCH(QList<int32_t>, asked);
    select(sets);
    markOnly(asked);
    // Kept to prove the pick never marks or clears a card; no row here leaves a selected set used
    // up.
    const Marks marksBefore = mGlobals::bAlreadyAsked;

    QMap<int32_t, int> counts;
    for (int i = 0; i < 20000; ++i) ++counts[CardPicking::mPickACard()];

    QVERIFY2(mGlobals::bAlreadyAsked == marksBefore, "the pick changed the marks");
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        // Every pick must belong to a selected set and must not be an asked card.
        QVERIFY2(sets.contains(setOf(it.key())), qPrintable(QStringLiteral("card %1").arg(it.key())));
        QVERIFY2(!asked.contains(it.key()), qPrintable(QStringLiteral("asked card %1").arg(it.key())));
    }
    for (const QString& set : sets) {
        QList<int> setCounts;
        for (int32_t n : setCards()[set])
            if (!asked.contains(n)) setCounts << counts.value(n);
        const double statistic = chiSquare(setCounts);
        // For treble alone there are 17 cards and 16 degrees of freedom, each card expected about
        // 1176 times.
        QVERIFY2(statistic < criticalValue(setCounts.size() - 1),
                 qPrintable(QStringLiteral("%1: chi-square %2 over %3 cards")
                                .arg(set)
                                .arg(statistic)
                                .arg(setCounts.size())));
    }
}

// Rows mix sets of unequal size, 14 key cards against 24 symbol cards, and one leaves only 3 of
// symbol's 24 cards unasked, so a pick spread evenly over cards would fail.
void CardPickingTest::eachSelectedSetIsChosenEquallyOften_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QList<int32_t>>("asked");
    QTest::newRow("key and symbol, 14 and 24 cards") << QStringList{"key", "symbol"} << QList<int32_t>();
    QTest::newRow("treble and Solfege") << QStringList{"treble", "Solfege"} << QList<int32_t>();
    QTest::newRow("symbol mostly asked") << QStringList{"key", "symbol"} << numbers(2, 11) + numbers(62, 72);
    QTest::newRow("three sets") << QStringList{"key", "symbol", "bass"} << QList<int32_t>();
    QTest::newRow("four sets") << QStringList{"symbol", "treble", "bass", "Solfege"}
                               << QList<int32_t>{21, 22};
    QTest::newRow("four sets without symbol")
        << QStringList{"key", "treble", "bass", "Solfege"} << QList<int32_t>();
}

void CardPickingTest::eachSelectedSetIsChosenEquallyOften() {
    QFETCH(QStringList, sets);
    QFETCH(QList<int32_t>, asked);
    select(sets);
    markOnly(asked);
    QMap<QString, int> counts;
    // 12000 picks mapped to their set; with two sets each expects 6000.
    for (int i = 0; i < 12000; ++i) ++counts[setOf(CardPicking::mPickACard())];
    // Every selected set must come up at least once and no unselected set at all.
    QCOMPARE(counts.size(), sets.size());
    QList<int> setCounts;
    for (const QString& set : sets) setCounts << counts.value(set);
    const double statistic = chiSquare(setCounts);
    QVERIFY2(statistic < criticalValue(sets.size() - 1),
             qPrintable(QStringLiteral("chi-square %1 for %2").arg(statistic).arg(describe(setCounts))));
}

void CardPickingTest::aRoundNeverRepeatsACardUntilItsSetStartsOver_data() {
    QTest::addColumn<QStringList>("sets");
    const QStringList names = setCards().keys();
    // Each mask picks a subset by its bits in keys() order, Solfege, bass, key, symbol, treble:
    // mask 5 gives Solfege+key, so masks 1 to 31 cover every non-empty subset.
    for (int mask = 1; mask < 32; ++mask) {
        QStringList sets;
        for (int i = 0; i < 5; ++i)
            if (mask & (1 << i)) sets << names[i];
        QTest::addRow("%s", qPrintable(sets.join('+'))) << sets;
    }
}

// The round marks the last card of every deal; the longest round marks 51. Each pick must be an unasked
// card of a selected set, unless that card's set was used up, which then starts over on its own.
void CardPickingTest::aRoundNeverRepeatsACardUntilItsSetStartsOver() {
    QFETCH(QStringList, sets);
    select(sets);
    // 0 and 89 start marked and lie in no set; no restart may clear them.
    markOnly({0, 89});
    int restarts = 0;
    // With one 14-card set, deals 1 to 14 use it up, deal 15 restarts it and deal 29 restarts it
    // again; a 24-card set restarts at deals 25 and 49, so every single set reaches two restarts.
    for (int deal = 0; deal < 51; ++deal) {
        const Marks before = mGlobals::bAlreadyAsked;
        const int32_t n = CardPicking::mPickACard();
        const QString set = setOf(n);
        QVERIFY2(sets.contains(set), qPrintable(QString::number(n)));
        Marks expected = before;
        // A marked pick counts as a restart only if every card of its set was marked; all of them
        // are then expected cleared.
        if (before[n]) {
            for (int32_t card : setCards()[set]) {
                QVERIFY2(before[card],
                         qPrintable(
                             QStringLiteral("card %1 came back while card %2 was unasked").arg(n).arg(card)));
                expected[card] = false;
            }
            ++restarts;
        }
        QVERIFY2(mGlobals::bAlreadyAsked == expected,
                 qPrintable(QStringLiteral("marks after card %1: %2").arg(n).arg(describe(marked()))));
        // Marks the dealt card here, since the pick itself leaves it unmarked, as the comparison
        // above proves.
        mGlobals::bAlreadyAsked[n] = true;
    }
    // One set alone is used up within 51 deals; five sets never are.
    if (sets.size() == 1) QVERIFY(restarts >= 2);
    if (sets.size() == 5) QCOMPARE(restarts, 0);
}

void CardPickingTest::everyCardMarkedStillGivesACard_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::newRow("treble") << QStringList{"treble"};
    QTest::newRow("Solfege") << QStringList{"Solfege"};
    QTest::newRow("key and bass") << QStringList{"key", "bass"};
    QTest::newRow("four sets") << QStringList{"key", "symbol", "treble", "Solfege"};
    QTest::newRow("all five") << setCards().keys();
}

void CardPickingTest::everyCardMarkedStillGivesACard() {
    QFETCH(QStringList, sets);
    select(sets);
    // Every number 0 to 89 marked, so every selected set is used up before the pick.
    markOnly(numbers(0, 89));
    const int32_t n = CardPicking::mPickACard();
    const QString set = setOf(n);
    QVERIFY2(sets.contains(set), qPrintable(QString::number(n)));
    // Only the set drawn from starts over (all of them when every set is selected); 0 and 89 stay.
    QList<int32_t> expected{0};
    for (int32_t card = 1; card <= 88; ++card)
        if (setOf(card) != set && (sets.size() < 5 || !sets.contains(setOf(card)))) expected << card;
    expected << 89;
    QCOMPARE(marked(), expected);
}

// With no set selected, each of 2000 picks must still land in 1 to 88 and must leave every mark in
// place.
void CardPickingTest::noSetSelectedGivesSomeCard() {
    select({});
    markOnly(numbers(0, 89));
    for (int i = 0; i < 2000; ++i) {
        const int32_t n = CardPicking::mPickACard();
        QVERIFY2(n >= 1 && n <= 88, qPrintable(QString::number(n)));
    }
    QCOMPARE(marked(), numbers(0, 89));
}
