/*
 * Checks the fixed card table behind CardBank: lookup by number, each card's four arrangements of
 * four captions with the button that holds the right one, and the titles and caption texts.
 * Helpers turn the table's string views into QStrings so that Qt's comparisons and regular
 * expressions apply, and cardAt stops the run on a missing card rather than let a test dereference
 * null. Data-driven tests pair a _data slot that builds rows with a slot that fetches them; the
 * others sweep every card from 1 to kCardCount. titlesFollowTheirSet also ties the table to
 * CardPicking's set lookup and expects that lookup to raise no message.
 */
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <climits>

#include "cards/CardBank.h"
#include "round/CardPicking.h"
#include "support/TestSupport.h"
#include "tst_cards.h"

using CardBank::Arrangement;
using CardBank::Card;

namespace {

// Decodes as Latin-1 with the view's explicit size, so the view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Keeps the stored order, so index i - 1 holds the caption shown on button i, which is how
// correctButton indexes it below.
QStringList captionsOf(const Arrangement& arrangement) {
    QStringList captions;
    for (std::string_view caption : arrangement.captions) captions << text(caption);
    return captions;
}

// qFatal ends the process, so every caller can take the reference as valid, and a failure names
// the card number.
const Card& cardAt(int32_t number) {
    const Card* card = CardBank::card(number);
    if (!card) qFatal("no card %d", number);
    return *card;
}

}  // namespace

// Rows cover both ends of the valid range, one step past each end, and the Int32 extremes, so an
// off-by-one or an overflowing range check shows up.
void CardBankTest::lookup_data() {
    QTest::addColumn<int32_t>("number");
    QTest::addColumn<bool>("exists");
    QTest::newRow("first card") << 1 << true;
    QTest::newRow("a key card between symbols") << 12 << true;
    QTest::newRow("last card") << 88 << true;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("one past the last") << 89 << false;
    QTest::newRow("negative") << -1 << false;
    QTest::newRow("smallest Int32") << int32_t(INT_MIN) << false;
    QTest::newRow("largest Int32") << int32_t(INT_MAX) << false;
}

// A found card must carry the number it was asked for, which catches a table shifted by one slot.
void CardBankTest::lookup() {
    QFETCH(int32_t, number);
    QFETCH(bool, exists);
    const Card* card = CardBank::card(number);
    QCOMPARE(card != nullptr, exists);
    if (card) QCOMPARE(card->number, number);
}

// One row per card and arrangement, kCardCount times 4 rows, each named so that a failure points
// at a single entry.
void CardBankTest::everyArrangementPointsAtItsOnlyCorrectCaption_data() {
    QTest::addColumn<int32_t>("number");
    QTest::addColumn<int>("arrangement");
    for (int32_t n = 1; n <= CardBank::kCardCount; ++n)
        for (int k = 1; k <= 4; ++k) QTest::addRow("card %d arrangement %d", n, k) << n << k;
}

// The stored button must lie in 1 to 4, the caption on it must equal the card's correct caption,
// and that caption may appear only once, so no second button is also right.
void CardBankTest::everyArrangementPointsAtItsOnlyCorrectCaption() {
    QFETCH(int32_t, number);
    QFETCH(int, arrangement);
    const Card& card = cardAt(number);
    QCOMPARE(card.number, number);
    // Rows number arrangements 1 to 4; the array holds them at 0 to 3.
    const Arrangement& a = card.arrangements[arrangement - 1];
    QVERIFY2(a.correctButton >= 1 && a.correctButton <= 4, qPrintable(QString::number(a.correctButton)));
    const QStringList captions = captionsOf(a);
    QCOMPARE(captions[a.correctButton - 1], text(card.correctCaption));
    QCOMPARE(captions.count(text(card.correctCaption)), 1);
}

// Four captions that make a set of fewer than four mean some caption repeats; the exact list is
// pinned, so any new repeat or any change to these three fails.
void CardBankTest::onlyTheseArrangementsRepeatAWrongCaption() {
    QStringList repeating;
    for (int32_t n = 1; n <= CardBank::kCardCount; ++n)
        for (int k = 1; k <= 4; ++k) {
            const QStringList captions = captionsOf(cardAt(n).arrangements[k - 1]);
            if (QSet<QString>(captions.begin(), captions.end()).size() != 4)
                repeating << QStringLiteral("card %1 arrangement %2").arg(n).arg(k);
        }
    QCOMPARE(repeating,
             QStringList({"card 42 arrangement 4", "card 75 arrangement 2", "card 88 arrangement 1"}));
}

// On cards 73 to 88 arrangement k keeps its correct caption on button k: arrangement 1 on button
// 1, arrangement 4 on button 4.
void CardBankTest::solfegeArrangementKStoresK() {
    for (int32_t n = 73; n <= 88; ++n)
        for (int k = 1; k <= 4; ++k)
            QVERIFY2(cardAt(n).arrangements[k - 1].correctButton == k,
                     qPrintable(QStringLiteral("card %1 arrangement %2").arg(n).arg(k)));
}

// Rows pin whole caption lists and buttons of chosen entries: the '#' spelling on card 1, the
// repeats listed in onlyTheseArrangementsRepeatAWrongCaption, captions with a space or a capital,
// and the first and last card of each clef range.
void CardBankTest::particularArrangements_data() {
    QTest::addColumn<int32_t>("number");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int32_t>("correctButton");
    QTest::newRow("first card, sharps written with #")
        << 1 << 1 << QStringList{"Key of D Major", "Key of F# Major", "Key of C# Major", "Key of E Major"}
        << 1;
    QTest::newRow("first card, a symbol among the keys")
        << 1 << 4 << QStringList{"Key of G# Major", "Key of F Major", "Key of D Major", "Whole Note"} << 3;
    QTest::newRow("a sharp key written out")
        << 17 << 1
        << QStringList{"Key of F Sharp Major", "Key of C Major", "Key of G Sharp Major", "Key of B Major"}
        << 1;
    QTest::newRow("a wrong key twice") << 42 << 4
                                       << QStringList{"Key of G Flat Major", "Key of D Flat Major",
                                                      "Key of F Sharp Major", "Key of G Flat Major"}
                                       << 2;
    QTest::newRow("symbol with a single letter")
        << 69 << 3 << QStringList{"D", "Park", "Piano", "Pianissimo"} << 3;
    QTest::newRow("treble, first and last cell") << 21 << 1 << QStringList{"D", "A", "C", "B"} << 1;
    QTest::newRow("treble, last card") << 37 << 4 << QStringList{"B", "D", "F", "A"} << 4;
    QTest::newRow("bass, first card") << 45 << 1 << QStringList{"C", "A", "D", "B"} << 1;
    QTest::newRow("bass, last card") << 61 << 4 << QStringList{"C", "D", "E", "F"} << 2;
    QTest::newRow("lower-case pre") << 75 << 1 << QStringList{"mi", "do", "fa", "pre"} << 1;
    QTest::newRow("re twice around mi") << 75 << 2 << QStringList{"re", "mi", "re", "do"} << 2;
    QTest::newRow("capital Pre") << 76 << 1 << QStringList{"fa", "do", "so", "Pre"} << 1;
    QTest::newRow("solfege with Piano") << 78 << 3 << QStringList{"me", "Piano", "la", "so"} << 3;
    QTest::newRow("do in third place") << 80 << 3 << QStringList{"mi", "la", "do", "ti"} << 3;
    QTest::newRow("fa la with its space") << 84 << 1 << QStringList{"re", "mi", "fa la", "fa"} << 1;
    QTest::newRow("our wrong caption on card 84") << 84 << 2 << QStringList{"do", "re", "mi", "ti"} << 2;
    QTest::newRow("our wrong caption on card 85") << 85 << 2 << QStringList{"la", "mi", "do", "re"} << 2;
    QTest::newRow("mi twice beside la") << 88 << 1 << QStringList{"la", "mi", "re", "mi"} << 1;
    QTest::newRow("last card, last arrangement") << 88 << 4 << QStringList{"ti", "do", "so", "la"} << 4;
}

void CardBankTest::particularArrangements() {
    QFETCH(int32_t, number);
    QFETCH(int, arrangement);
    QFETCH(QStringList, captions);
    QFETCH(int32_t, correctButton);
    const Arrangement& a = cardAt(number).arrangements[arrangement - 1];
    // Comparing whole lists checks order as well, since the position of a caption is the button it
    // appears on.
    QCOMPARE(captionsOf(a), captions);
    QCOMPARE(a.correctButton, correctButton);
}

// Key titles equal their answers; symbol, clef and solfege titles put a prefix before the answer,
// and clef titles may also say where the note sits, as card 37's 'A Above Staff' does.
void CardBankTest::titles_data() {
    QTest::addColumn<int32_t>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("correctCaption");
    QTest::newRow("1") << 1 << "Key of D Major"
                       << "Key of D Major";
    QTest::newRow("17") << 17 << "Key of F Sharp Major"
                        << "Key of F Sharp Major";
    QTest::newRow("44") << 44 << "Key of C Flat Major"
                        << "Key of C Flat Major";
    QTest::newRow("2") << 2 << "Symbols - Treble Clef"
                       << "Treble Clef";
    QTest::newRow("8") << 8 << "Symbols - Quarter Note Rest"
                       << "Quarter Note Rest";
    QTest::newRow("11") << 11 << "Symbols - Quarter Note"
                        << "Quarter Note";
    QTest::newRow("72") << 72 << "Symbols - Pianissimo"
                        << "Pianissimo";
    QTest::newRow("30") << 30 << "Treble Clef - B"
                        << "B";
    QTest::newRow("35") << 35 << "Treble Clef - B"
                        << "B";
    QTest::newRow("37") << 37 << "Treble Clef - A Above Staff"
                        << "A";
    QTest::newRow("49") << 49 << "Bass Clef - A at Low End"
                        << "A";
    QTest::newRow("51") << 51 << "Bass Clef - F at Lower End"
                        << "F";
    QTest::newRow("73") << 73 << "Solfege - do"
                        << "do";
    // Card 76's title is pinned exactly as the table stores it, spelling included.
    QTest::newRow("76") << 76 << "Sofege - fa"
                        << "fa";
    QTest::newRow("86") << 86 << "Solfege - fa"
                        << "fa";
    QTest::newRow("88") << 88 << "Solfege - la"
                        << "la";
}

void CardBankTest::titles() {
    QFETCH(int32_t, number);
    QFETCH(QString, title);
    QFETCH(QString, correctCaption);
    QCOMPARE(text(cardAt(number).title), title);
    QCOMPARE(text(cardAt(number).correctCaption), correctCaption);
}

// Each set writes its titles and answers one way; a card that strays was mistyped or put in the wrong set.
void CardBankTest::titlesFollowTheirSet() {
    // Catches any message box the set lookup raises; the final comparison demands none for all of
    // cards 1 to kCardCount.
    testing::RecordingMessageBox messages;
    // Matches 'Key of C Major' and 'Key of B Flat Major' but not a '#' spelling or a minor key.
    const QRegularExpression key(QStringLiteral("^Key of [A-G]( Sharp| Flat)? Major$"));
    const QRegularExpression letter(QStringLiteral("^[A-G]$"));
    const QStringList syllables{"do", "re", "mi", "fa", "so", "la", "ti"};
    for (int32_t n = 1; n <= CardBank::kCardCount; ++n) {
        const Card& card = cardAt(n);
        // The set comes from the program's own table, so a card filed under the wrong set fails
        // that set's rule here.
        const QString set = CardPicking::mGetCategory(n);
        const QString title = text(card.title);
        const QString answer = text(card.correctCaption);
        const QString where = QStringLiteral("card %1: %2").arg(n).arg(title);
        if (set == "key") {
            QVERIFY2(key.match(title).hasMatch() && title == answer, qPrintable(where));
        } else if (set == "symbol") {
            QVERIFY2(title == "Symbols - " + answer, qPrintable(where));
        } else if (set == "treble" || set == "bass") {
            const QString clef = set == "treble" ? "Treble Clef - " : "Bass Clef - ";
            // The answer must be one letter A to G; the title after the prefix must then hold that
            // letter as a whole word, so 'A Above Staff' fits answer A but would not fit B.
            QVERIFY2(title.startsWith(clef) && letter.match(answer).hasMatch(), qPrintable(where));
            // The answer is the note the title names.
            QVERIFY2(title.mid(clef.size()).contains(QRegularExpression("(^| )" + answer + "( |$)")),
                     qPrintable(where));
            // Every caption on a clef card, right or wrong, must also be a lone note letter.
            for (const Arrangement& a : card.arrangements)
                for (const QString& caption : captionsOf(a))
                    QVERIFY2(letter.match(caption).hasMatch(), qPrintable(where + " shows " + caption));
        } else {
            // Any set name other than key, symbol, treble and bass must be Solfege, so an empty or
            // unknown name fails here.
            QCOMPARE(set, QStringLiteral("Solfege"));
            QVERIFY2(syllables.contains(answer), qPrintable(where));
            // Card 76 keeps its stored title; every other solfege title is 'Solfege - ' followed
            // by its syllable.
            QCOMPARE(title, n == 76 ? QStringLiteral("Sofege - fa") : "Solfege - " + answer);
        }
    }
    QCOMPARE(messages.texts, QStringList());
}

// Checks each card's title, correct caption and all sixteen captions: each must be visible ASCII
// words joined by single spaces, so an empty text, leading, trailing or doubled blanks, tabs and
// non-ASCII letters fail.
void CardBankTest::textsArePlainAndTidy() {
    const QRegularExpression tidy(QStringLiteral("^[!-~]+( [!-~]+)*$"));  // printable ASCII, single blanks
    for (int32_t n = 1; n <= CardBank::kCardCount; ++n) {
        const Card& card = cardAt(n);
        QStringList texts{text(card.title), text(card.correctCaption)};
        for (const Arrangement& a : card.arrangements) texts << captionsOf(a);
        for (const QString& t : texts)
            QVERIFY2(tidy.match(t).hasMatch(), qPrintable(QStringLiteral("card %1: '%2'").arg(n).arg(t)));
    }
}

// Card 1 writes sharps as '#' while other cards spell out 'Sharp'; the count pins how many '#'
// captions card 1 has across its four arrangements.
void CardBankTest::sharpSignOnlyOnCardOne() {
    int sharpSigns = 0;
    for (int32_t n = 1; n <= CardBank::kCardCount; ++n)
        for (const Arrangement& a : cardAt(n).arrangements)
            for (const QString& caption : captionsOf(a)) {
                const QString where = QStringLiteral("card %1: %2").arg(n).arg(caption);
                if (caption.contains('#')) {
                    QVERIFY2(n == 1, qPrintable(where));
                    ++sharpSigns;
                }
                // Card 1 must not mix the two spellings.
                if (n == 1) QVERIFY2(!caption.contains("Sharp"), qPrintable(where));
            }
    // F#, C# and G#, in arrangements 1 to 4 of card 1.
    QCOMPARE(sharpSigns, 6);
}
