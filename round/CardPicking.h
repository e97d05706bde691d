#pragma once

#include <QString>
#include <cstdint>

// The card-set table and the pick of the next card. The round window's methods of the same names call
// these; they work on mGlobals alone (the five practice-set flags and the asked-card marks), so they run
// before any window exists.
namespace CardPicking {

// The set string of a card number: "key", "symbol", "treble", "bass" or "Solfege" (89, the last index of
// the asked-card marks, gives "Solfege" too). Any other number shows "Error 00192-0001" and gives "".
QString mGetCategory(int32_t cardNumber);

// When every card of the named set is marked as asked, clears the marks of that set (and of no other).
// Anything but the five set strings does nothing.
void mCheckAllAsked(const QString& setName);

// The number (1 to 88) of the next card: a fair draw among the not yet asked cards of the selected sets.
// With fewer than five sets selected, each selected set is first chosen with the same chance; a set whose
// cards are all asked starts over. Never marks a card itself. With no set selected, any card.
int32_t mPickACard();

}  // namespace CardPicking
