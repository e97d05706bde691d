#include "round/CardPicking.h"

#include <QLatin1String>
#include <algorithm>
#include <array>
#include <vector>

#include "app/mGlobals.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

namespace CardPicking {
namespace {

// The five card sets in set-number order, each with the practice-set flag that selects it.
struct CardSet {
    const char* name;
    const bool* selected;
};
constexpr std::array<CardSet, 5> kSets{{
    {"key", &mGlobals::bKeySignature},
    {"symbol", &mGlobals::bSymbols},
    {"treble", &mGlobals::bTrebleClef},
    {"bass", &mGlobals::bBassClef},
    {"Solfege", &mGlobals::bSolfege},
}};

// The one place where card numbers are given to sets: runs of consecutive card numbers, ascending,
// covering 1 to 88 once.
struct Run {
    int32_t first;
    int32_t last;
    const char* set;
};
constexpr std::array<Run, 11> kRuns{{
    {1, 1, "key"},
    {2, 11, "symbol"},
    {12, 12, "key"},
    {13, 13, "symbol"},
    {14, 18, "key"},
    {19, 20, "symbol"},
    {21, 37, "treble"},
    {38, 44, "key"},
    {45, 61, "bass"},
    {62, 72, "symbol"},
    {73, 88, "Solfege"},
}};

// The card numbers of a set, ascending; none for a string that names no set.
std::vector<int32_t> cardsOf(const QString& setName) {
    std::vector<int32_t> cards;
    for (const Run& run : kRuns)
        if (setName == QLatin1String(run.set))
            for (int32_t n = run.first; n <= run.last; ++n) cards.push_back(n);
    return cards;
}

std::vector<int32_t> unaskedCardsOf(const std::vector<QString>& sets) {
    std::vector<int32_t> cards;
    for (const QString& set : sets)
        for (int32_t n : cardsOf(set))
            if (!mGlobals::bAlreadyAsked[n]) cards.push_back(n);
    return cards;
}

// A uniform choice among the entries of a list that is not empty.
template <class T>
const T& drawFrom(const std::vector<T>& list) {
    return list[platform::randomInt(0, int32_t(list.size()) - 1)];
}

}  // namespace

QString mGetCategory(int32_t cardNumber) {
    for (const Run& run : kRuns)
        if (cardNumber >= run.first && cardNumber <= run.last) return QString::fromLatin1(run.set);
    // The last index of the asked-card marks; no card has it.
    if (cardNumber == 89) return QStringLiteral("Solfege");
    platform::showMessage(QStringLiteral("Error 00192-0001"));
    return QString();
}

void mCheckAllAsked(const QString& setName) {
    const std::vector<int32_t> cards = cardsOf(setName);
    if (!std::all_of(cards.begin(), cards.end(), [](int32_t n) { return mGlobals::bAlreadyAsked[n]; }))
        return;
    for (int32_t n : cards) mGlobals::bAlreadyAsked[n] = false;
}

int32_t mPickACard() {
    std::vector<QString> sets;
    for (const CardSet& set : kSets)
        if (*set.selected) sets.push_back(QString::fromLatin1(set.name));
    // The set-up window starts no round without a set; any card will do.
    if (sets.empty()) return platform::randomInt(1, 88);
    // With some sets left out, each selected set gets the same chance, however many cards it holds, so
    // a small set is practised as much as a large one.
    if (sets.size() < kSets.size()) {
        const QString chosen = drawFrom(sets);
        sets = {chosen};
    }

    std::vector<int32_t> unasked = unaskedCardsOf(sets);
    if (unasked.empty()) {
        // Everything here has been asked: start over. Five sets can only get here outside a round.
        for (const QString& set : sets) mCheckAllAsked(set);
        unasked = unaskedCardsOf(sets);
    }
    return drawFrom(unasked);
}

}  // namespace CardPicking
