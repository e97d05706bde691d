#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The flash-card bank's fixed content: 88 cards, each with its title and four arrangements of its four
// answer captions. Texts are plain ASCII; QString::fromLatin1 takes them as they are.
namespace CardBank {

inline constexpr int32_t kCardCount = 88;

// The captions of answer buttons 1 to 4 (numbered column by column: 1 top left, 2 below it, 3 top right,
// 4 below it) and the number of the button that shows the card's correct caption.
struct Arrangement {
    std::array<std::string_view, 4> captions;
    int32_t correctButton;
};

struct Card {
    int32_t number;                           // 1 to 88
    std::string_view title;                   // what goes into mGlobals::sAnswerWas and the missed-card list
    std::string_view correctCaption;          // the same in all four arrangements
    std::array<Arrangement, 4> arrangements;  // arrangements 1 to 4
};

// Card `number`, or nullptr when the number names no card (outside 1 to 88).
const Card* card(int32_t number);

}  // namespace CardBank
