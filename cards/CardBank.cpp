/*
 * Holds the program's fixed deck of flash cards in one compile-time table and hands out read-only
 * pointers to its entries by card number. The table sits in an anonymous namespace, so card() is
 * the only way in, and a static_assert checks at build time that entry i carries number i + 1.
 * Titles and correct captions repeat across cards: "Solfege - do" is the title of cards 73, 80 and
 * 83, and "C" is the correct caption of cards 23, 24, 34, 45, 46 and 50. So only the number tells
 * cards apart. In each arrangement the last value names the correct button: card 1 arrangement 1
 * puts "Key of D Major" on button 1 and names 1.
 */
#include "cards/CardBank.h"

namespace CardBank {
namespace {

// One entry per card, in card-number order: number, title, correct caption, then arrangements 1 to 4,
// each the captions of buttons 1, 2, 3 and 4 followed by the correct button. The texts are exactly what
// the student sees, so keep their case and spacing: "#" on card 1 only, card 76's title "Sofege - fa",
// and the wrong captions that stand twice in one arrangement (card 42 arrangement 4, card 75
// arrangement 2, card 88 arrangement 1).
// clang-format off
constexpr std::array<Card, kCardCount> kCards{{
    {1, "Key of D Major", "Key of D Major", {{
        {"Key of D Major", "Key of F# Major", "Key of C# Major", "Key of E Major", 1},
        {"Key of F# Major", "Key of D Major", "Key of C# Major", "Key of A Major", 2},
        {"Key of D Major", "Key of B Flat Major", "Key of C# Major", "Key of E Major", 1},
        {"Key of G# Major", "Key of F Major", "Key of D Major", "Whole Note", 3}}}},
    {2, "Symbols - Treble Clef", "Treble Clef", {{
        {"Quarter Note", "Treble Clef", "Bass Clef", "Quarter Rest", 2},
        {"Quarter Note", "Bass Clef", "Treble Clef", "Quarter Rest", 3},
        {"Quarter Note", "Whole Note", "Bass Clef", "Treble Clef", 4},
        {"Half Note", "Treble Clef", "Bass Clef", "Quarter Note", 2}}}},
    {3, "Symbols - Sharp", "Sharp", {{
        {"Quarter Note", "Flat", "Sharp", "Half Rest", 3},
        {"Quarter Note", "Sharp", "Flat", "Whole Rest", 2},
        {"Sharp", "Flat", "Natural", "Half Rest", 1},
        {"Natural", "Flat", "Sharp", "Half Rest", 3}}}},
    {4, "Symbols - Whole Note", "Whole Note", {{
        {"Quarter Note", "Half Note", "Eighth Note", "Whole Note", 4},
        {"Whole Note", "Half Note", "Eighth Note", "Quarter Note", 1},
        {"Quarter Note", "Whole Note", "Eighth Note", "Half Note", 2},
        {"Full Rest", "Half Note", "Eighth Note", "Whole Note", 4}}}},
    {5, "Symbols - Half Note", "Half Note", {{
        {"Half Note", "Dotted Half Note", "Quarter Note", "Whole Note", 1},
        {"Quarter Note", "Dotted Half Note", "Half Note", "Whole Note", 3},
        {"Quarter Note", "Dotted Half Note", "Half Note", "Eighth Note", 3},
        {"Half Note", "Dotted Half Note", "Quarter Note", "Half Rest", 1}}}},
    {6, "Symbols - Flat", "Flat", {{
        {"Quarter Note", "Flat", "Sharp", "Natural", 2},
        {"Quarter Note", "Natural", "Sharp", "Flat", 4},
        {"Quarter Note", "Sharp", "Flat", "Natural", 3},
        {"Half Note", "Flat", "Sharp", "Full Rest", 2}}}},
    {7, "Symbols - Eighth Note Rest", "Eighth Note Rest", {{
        {"Quarter Note Rest", "Whole Note", "Eighth Note Rest", "Quarter Note", 3},
        {"Quarter Note Rest", "Eighth Note Rest", "Half Measure Rest", "Quarter Note", 2},
        {"Quarter Note Rest", "Whole Note", "Eighth Note Rest", "Eighth Note", 3},
        {"Eighth Note Rest", "Whole Note", "Quarter Note Rest", "Quarter Note", 1}}}},
    {8, "Symbols - Quarter Note Rest", "Quarter Note Rest", {{
        {"Quarter Note", "Eighth Note", "Eighth Note Rest", "Quarter Note Rest", 4},
        {"Quarter Note Rest", "Eighth Note", "Eighth Note Rest", "Quarter Note", 1},
        {"Quarter Note", "Half Note", "Eighth Note Rest", "Quarter Note Rest", 4},
        {"Quarter Note", "Quarter Note Rest", "Eighth Note Rest", "Eighth Note", 2}}}},
    {9, "Symbols - Natural", "Natural", {{
        {"Natural", "Flat", "Sharp", "Quarter Note", 1},
        {"Flat", "Natural", "Sharp", "Quarter Note", 2},
        {"Sharp", "Flat", "Natural", "Quarter Note", 3},
        {"Natural", "Flat", "Sharp", "Half Rest", 1}}}},
    {10, "Symbols - Eighth Note", "Eighth Note", {{
        {"Eighth Note Rest", "Eighth Note", "Quarter Note", "Half Note", 2},
        {"Eighth Note", "Eighth Note Rest", "Quarter Note", "Half Note", 1},
        {"Eighth Note Rest", "Eighth Note", "Half Note", "Quarter Note", 2},
        {"Eighth Note Rest", "Quarter Note", "Eighth Note", "Half Note", 3}}}},
    {11, "Symbols - Quarter Note", "Quarter Note", {{
        {"Half Note", "Whole Note", "Quarter Note", "Eighth Note", 3},
        {"Half Measure Rest", "Half Note", "Quarter Note", "Eighth Note", 3},
        {"Quarter Note", "Whole Note", "Half Note", "Eighth Note", 1},
        {"Half Note", "Whole Note", "Eighth Note", "Quarter Note", 4}}}},
    {12, "Key of E Major", "Key of E Major", {{
        {"Key of G Major", "Key of F Sharp Major", "Key of B Flat Major", "Key of E Major", 4},
        {"Key of E Major", "Key of F Sharp Major", "Key of B Flat Major", "Key of G Major", 1},
        {"Key of G Major", "Key of F Sharp Major", "Key of E Major", "Key of F Major", 3},
        {"Key of A Major", "Key of F Sharp Major", "Key of C Major", "Key of E Major", 4}}}},
    {13, "Symbols - Dotted Half Note", "Dotted Half Note", {{
        {"Dotted Half Note", "Half Note", "Quarter Note", "Dotted Quarter Note", 1},
        {"Half Note", "Dotted Half Note", "Quarter Note", "Dotted Quarter Note", 2},
        {"Dotted Half Note", "Dotted Eighth Note", "Quarter Note", "Dotted Quarter Note", 1},
        {"Dotted Quarter Note", "Dotted Eighth Note", "Quarter Note", "Dotted Half Note", 4}}}},
    {14, "Key of G Major", "Key of G Major", {{
        {"Key of F Sharp Major", "Key of G Major", "Key of E Flat Major", "Key of B Major", 2},
        {"Key of F Sharp Major", "Key of B Major", "Key of E Flat Major", "Key of G Major", 4},
        {"Key of F Sharp Major", "Key of A Flat Major", "Key of G Major", "Key of B Major", 3},
        {"Key of G Sharp Major", "Key of G Major", "Key of E Flat Major", "Key of F Major", 2}}}},
    {15, "Key of A Major", "Key of A Major", {{
        {"Key of B Major", "Key of C Major", "Key of A Major", "Key of F Sharp Major", 3},
        {"Key of A Major", "Key of C Major", "Key of D Major", "Key of F Sharp Major", 1},
        {"Key of B Major", "Key of A Major", "Key of G Major", "Key of F Sharp Major", 2},
        {"Key of B Flat Major", "Key of C Sharp Major", "Key of F Sharp Major", "Key of A Major", 4}}}},
    {16, "Key of B Major", "Key of B Major", {{
        {"Key of C Major", "Key of F Sharp Major", "Key of E Flat Major", "Key of B Major", 4},
        {"Key of B Major", "Key of F Sharp Major", "Key of E Flat Major", "Key of C Major", 1},
        {"Key of C Major", "Key of B Major", "Key of E Flat Major", "Key of B Flat Major", 2},
        {"Key of D Major", "Key of F Sharp Major", "Key of G Flat Major", "Key of B Major", 4}}}},
    {17, "Key of F Sharp Major", "Key of F Sharp Major", {{
        {"Key of F Sharp Major", "Key of C Major", "Key of G Sharp Major", "Key of B Major", 1},
        {"Key of G Sharp Major", "Key of C Major", "Key of F Sharp Major", "Key of B Major", 3},
        {"Key of F Sharp Major", "Key of D Major", "Key of G Sharp Major", "Key of D Flat Major", 1},
        {"Key of A Sharp Major", "Key of C Major", "Key of G Sharp Major", "Key of F Sharp Major", 4}}}},
    {18, "Key of C Sharp Major", "Key of C Sharp Major", {{
        {"Key of B Major", "Key of C Sharp Major", "Key of C Major", "Key of E Flat Major", 2},
        {"Key of B Major", "Key of D Flat Major", "Key of C Major", "Key of C Sharp Major", 4},
        {"Key of G Major", "Key of C Major", "Key of C Sharp Major", "Key of E Flat Major", 3},
        {"Key of D Major", "Key of C Sharp Major", "Key of G Major", "Key of A Flat Major", 2}}}},
    {19, "Symbols - Half Rest", "Half Rest", {{
        {"Eighth Note Rest", "Whole Rest", "Half Rest", "Quarter Note", 3},
        {"Eighth Note Rest", "Half Rest", "Whole Rest", "Quarter Note", 2},
        {"Half Rest", "Whole Rest", "Eighth Note Rest", "Quarter Note", 1},
        {"Eighth Note Rest", "Whole Rest", "Half Rest", "Whole Note", 3}}}},
    {20, "Symbols - Whole Rest", "Whole Rest", {{
        {"Half Rest", "Quarter Note", "Eighth Note", "Whole Rest", 4},
        {"Whole Rest", "Quarter Note", "Eighth Note", "Half Rest", 1},
        {"Half Rest", "Whole Note", "Half Note", "Whole Rest", 4},
        {"Half Rest", "Whole Note", "Whole Rest", "Quarter Note Rest", 3}}}},
    {21, "Treble Clef - Low D", "D", {{
        {"D", "A", "C", "B", 1},
        {"D", "E", "F", "G", 1},
        {"C", "D", "E", "F", 2},
        {"B", "C", "D", "E", 3}}}},
    {22, "Treble Clef - Low A", "A", {{
        {"G", "A", "E", "D", 2},
        {"G", "A", "B", "C", 2},
        {"F", "G", "A", "B", 3},
        {"E", "F", "G", "A", 4}}}},
    {23, "Treble Clef - High C", "C", {{
        {"B", "E", "C", "A", 3},
        {"F", "G", "A", "C", 4},
        {"A", "B", "C", "D", 3},
        {"C", "F", "G", "A", 1}}}},
    {24, "Treble Clef - C", "C", {{
        {"D", "E", "F", "C", 4},
        {"G", "A", "B", "C", 4},
        {"C", "D", "E", "F", 1},
        {"B", "C", "D", "E", 2}}}},
    {25, "Treble Clef - Low E", "E", {{
        {"E", "A", "C", "F", 1},
        {"E", "F", "G", "A", 1},
        {"D", "E", "F", "G", 2},
        {"C", "D", "E", "F", 3}}}},
    {26, "Treble Clef - Low F", "F", {{
        {"B", "F", "E", "G", 2},
        {"E", "F", "G", "A", 2},
        {"D", "E", "F", "G", 3},
        {"C", "D", "E", "F", 4}}}},
    {27, "Treble Clef - G", "G", {{
        {"B", "E", "G", "D", 3},
        {"E", "F", "G", "A", 3},
        {"B", "G", "A", "D", 2},
        {"B", "E", "F", "G", 4}}}},
    {28, "Treble Clef - E", "E", {{
        {"D", "F", "A", "E", 4},
        {"B", "C", "D", "E", 4},
        {"D", "E", "F", "G", 2},
        {"E", "F", "G", "A", 1}}}},
    {29, "Treble Clef - D", "D", {{
        {"D", "E", "F", "G", 1},
        {"D", "B", "A", "C", 1},
        {"C", "D", "E", "F", 2},
        {"C", "G", "D", "E", 3}}}},
    {30, "Treble Clef - B", "B", {{
        {"A", "B", "C", "D", 2},
        {"G", "B", "E", "F", 2},
        {"A", "C", "B", "E", 3},
        {"G", "E", "C", "B", 4}}}},
    {31, "Treble Clef - G Above Staff", "G", {{
        {"F", "D", "G", "A", 3},
        {"F", "G", "A", "B", 2},
        {"F", "D", "B", "G", 4},
        {"E", "F", "G", "A", 3}}}},
    {32, "Treble Clef - High F", "F", {{
        {"C", "D", "E", "F", 4},
        {"F", "E", "D", "C", 1},
        {"A", "C", "D", "F", 4},
        {"G", "F", "B", "A", 2}}}},
    {33, "Treble Clef - B Above Staff", "B", {{
        {"B", "C", "D", "A", 1},
        {"B", "C", "D", "E", 1},
        {"A", "B", "D", "E", 2},
        {"A", "C", "D", "B", 4}}}},
    {34, "Treble Clef - C Below Staff", "C", {{
        {"A", "C", "F", "G", 2},
        {"A", "C", "E", "B", 2},
        {"C", "A", "F", "G", 1},
        {"D", "B", "F", "C", 4}}}},
    {35, "Treble Clef - B", "B", {{
        {"C", "F", "B", "G", 3},
        {"B", "F", "A", "G", 1},
        {"C", "F", "D", "B", 4},
        {"D", "E", "B", "G", 3}}}},
    {36, "Treble Clef - A", "A", {{
        {"C", "F", "B", "A", 4},
        {"A", "F", "B", "G", 1},
        {"C", "A", "B", "F", 2},
        {"C", "G", "D", "A", 4}}}},
    {37, "Treble Clef - A Above Staff", "A", {{
        {"A", "D", "F", "B", 1},
        {"A", "B", "C", "D", 1},
        {"A", "G", "F", "E", 1},
        {"B", "D", "F", "A", 4}}}},
    {38, "Key of B Flat Major", "Key of B Flat Major", {{
        {"Key of C Major", "Key of B Flat Major", "Key of F Sharp Major", "Key of A Flat Major", 2},
        {"Key of C Major", "Key of A Flat Major", "Key of F Sharp Major", "Key of B Flat Major", 4},
        {"Key of D Major", "Key of B Flat Major", "Key of G Sharp Major", "Key of A Flat Major", 2},
        {"Key of C Sharp Major", "Key of D Flat Major", "Key of F Sharp Major", "Key of B Flat Major", 4}}}},
    {39, "Key of F Major", "Key of F Major", {{
        {"Key of B Major", "Key of A Major", "Key of F Major", "Key of G Major", 3},
        {"Key of B Major", "Key of F Major", "Key of G Major", "Key of A Major", 2},
        {"Key of D Major", "Key of E Major", "Key of F Major", "Key of G Major", 3},
        {"Key of F Major", "Key of E Major", "Key of D Major", "Key of C Major", 1}}}},
    {40, "Key of E Flat Major", "Key of E Flat Major", {{
        {"Key of G Flat Major", "Key of B Major", "Key of F Sharp Major", "Key of E Flat Major", 4},
        {"Key of E Flat Major", "Key of B Major", "Key of F Sharp Major", "Key of G Flat Major", 1},
        {"Key of G Flat Major", "Key of B Major", "Key of E Flat Major", "Key of B Flat Major", 3},
        {"Key of D Flat Major", "Key of B Flat Major", "Key of G Sharp Major", "Key of E Flat Major", 4}}}},
    {41, "Key of A Flat Major", "Key of A Flat Major", {{
        {"Key of A Flat Major", "Key of C Sharp Major", "Key of D Sharp Major", "Key of E Flat Major", 1},
        {"Key of B Flat Major", "Key of C Sharp Major", "Key of D Sharp Major", "Key of A Flat Major", 4},
        {"Key of B Flat Major", "Key of A Flat Major", "Key of D Sharp Major", "Key of E Flat Major", 2},
        {"Key of A Flat Major", "Key of D Sharp Major", "Key of F Sharp Major", "Key of E Flat Major", 1}}}},
    {42, "Key of D Flat Major", "Key of D Flat Major", {{
        {"Key of G Flat Major", "Key of D Flat Major", "Key of C Sharp Major", "Key of E Flat Major", 2},
        {"Key of G Flat Major", "Key of E Flat Major", "Key of C Sharp Major", "Key of D Flat Major", 4},
        {"Key of D Flat Major", "Key of E Flat Major", "Key of C Sharp Major", "Key of G Flat Major", 1},
        {"Key of G Flat Major", "Key of D Flat Major", "Key of F Sharp Major", "Key of G Flat Major", 2}}}},
    {43, "Key of G Flat Major", "Key of G Flat Major", {{
        {"Key of A Major", "Key of G Major", "Key of G Flat Major", "Key of F Major", 3},
        {"Key of F Major", "Key of G Major", "Key of G Flat Major", "Key of A Major", 3},
        {"Key of F Sharp Major", "Key of G Major", "Key of G Flat Major", "Key of A Sharp Major", 3},
        {"Key of A Major", "Key of G Flat Major", "Key of G Sharp Major", "Key of F Major", 2}}}},
    {44, "Key of C Flat Major", "Key of C Flat Major", {{
        {"Key of C Major", "Key of E Flat Major", "Key of D Major", "Key of C Flat Major", 4},
        {"Key of C Flat Major", "Key of E Flat Major", "Key of D Major", "Key of G Flat Major", 1},
        {"Key of A Major", "Key of B Flat Major", "Key of C Major", "Key of C Flat Major", 4},
        {"Key of C Major", "Key of E Flat Major", "Key of C Flat Major", "Key of B Major", 3}}}},
    {45, "Bass Clef - C Below Staff", "C", {{
        {"C", "A", "D", "B", 1},
        {"B", "C", "D", "E", 2},
        {"A", "B", "C", "D", 3},
        {"G", "A", "B", "C", 4}}}},
    {46, "Bass Clef - C Above Staff", "C", {{
        {"E", "C", "A", "D", 2},
        {"B", "C", "D", "E", 2},
        {"A", "B", "C", "D", 3},
        {"G", "A", "B", "C", 4}}}},
    {47, "Bass Clef - E", "E", {{
        {"C", "D", "E", "F", 3},
        {"B", "C", "D", "E", 4},
        {"C", "B", "E", "G", 3},
        {"E", "D", "G", "F", 1}}}},
    {48, "Bass Clef - B Above Staff", "B", {{
        {"A", "C", "D", "B", 4},
        {"F", "G", "A", "B", 4},
        {"B", "A", "G", "F", 1},
        {"A", "B", "C", "D", 2}}}},
    {49, "Bass Clef - A at Low End", "A", {{
        {"A", "G", "F", "E", 1},
        {"A", "B", "C", "D", 1},
        {"F", "G", "A", "E", 3},
        {"C", "G", "F", "A", 4}}}},
    {50, "Bass Clef - C", "C", {{
        {"D", "C", "B", "A", 2},
        {"C", "D", "E", "F", 1},
        {"D", "A", "B", "C", 4},
        {"D", "C", "E", "F", 2}}}},
    {51, "Bass Clef - F at Lower End", "F", {{
        {"E", "G", "F", "C", 3},
        {"F", "G", "A", "B", 1},
        {"C", "D", "E", "F", 4},
        {"E", "A", "F", "B", 3}}}},
    {52, "Bass Clef - F at Upper End", "F", {{
        {"A", "D", "E", "F", 4},
        {"F", "E", "D", "C", 1},
        {"B", "C", "E", "F", 4},
        {"A", "F", "E", "G", 2}}}},
    {53, "Bass Clef - E Below Staff", "E", {{
        {"E", "F", "G", "B", 1},
        {"E", "D", "C", "B", 1},
        {"G", "E", "F", "A", 2},
        {"C", "F", "G", "E", 4}}}},
    {54, "Bass Clef - G at Lower End", "G", {{
        {"F", "G", "A", "D", 2},
        {"A", "G", "F", "E", 2},
        {"A", "G", "B", "E", 2},
        {"F", "B", "A", "G", 4}}}},
    {55, "Bass Clef - G at Upper End", "G", {{
        {"A", "D", "G", "E", 3},
        {"B", "A", "G", "F", 3},
        {"E", "F", "G", "A", 3},
        {"G", "D", "A", "E", 1}}}},
    {56, "Bass Clef - A at Upper End", "A", {{
        {"F", "E", "C", "A", 4},
        {"D", "C", "B", "A", 4},
        {"A", "B", "C", "D", 1},
        {"G", "A", "B", "C", 2}}}},
    {57, "Bass Clef - E Above Staff", "E", {{
        {"E", "A", "D", "B", 1},
        {"E", "D", "C", "B", 1},
        {"A", "E", "D", "B", 2},
        {"C", "A", "E", "B", 3}}}},
    {58, "Bass Clef - D Above Staff", "D", {{
        {"B", "D", "A", "E", 2},
        {"B", "D", "G", "E", 2},
        {"B", "A", "D", "F", 3},
        {"G", "A", "E", "D", 4}}}},
    {59, "Bass Clef - B at Lower End", "B", {{
        {"D", "A", "B", "E", 3},
        {"G", "A", "B", "C", 3},
        {"B", "A", "G", "F", 1},
        {"F", "G", "A", "B", 4}}}},
    {60, "Bass Clef - D", "D", {{
        {"A", "E", "F", "D", 4},
        {"A", "B", "C", "D", 4},
        {"A", "D", "F", "C", 2},
        {"D", "E", "F", "G", 1}}}},
    {61, "Bass Clef - D Below Staff", "D", {{
        {"D", "B", "C", "E", 1},
        {"D", "C", "B", "A", 1},
        {"D", "E", "F", "G", 1},
        {"C", "D", "E", "F", 2}}}},
    {62, "Symbols - Common Time", "Common Time", {{
        {"C", "Common Time", "Cut Time", "Quarter Note", 2},
        {"Common Time", "C", "Cut Time", "Half Note", 1},
        {"C", "Cent", "Cut Time", "Common Time", 4},
        {"Cut Time", "C", "Common Time", "Cent", 3}}}},
    {63, "Symbols - Coda", "Coda", {{
        {"Coda", "Whole Note", "Cut Time", "Common Time", 1},
        {"Common Time", "Whole Note", "Coda", "Whole Rest", 3},
        {"Whole Note", "Coda", "Whole Rest", "Cut Time", 2},
        {"Coda", "Bass Clef", "Whole Rest", "Common Time", 1}}}},
    {64, "Symbols - Cut Time", "Cut Time", {{
        {"Cut Time", "Common Time", "C", "Half Note", 1},
        {"Half Rest", "Cut Time", "Whole Rest", "Common Time", 2},
        {"Common Time", "Half Rest", "Cut Time", "Whole Rest", 3},
        {"Whole Rest", "Half Rest", "Common Time", "Cut Time", 4}}}},
    {65, "Symbols - Triplet", "Triplet", {{
        {"Triplet", "Eighth Note", "Quarter Note", "Group", 1},
        {"Eighth Note", "Triplet", "Set", "Quarter Note", 2},
        {"Quarter Note", "Measure", "Triplet", "Eighth Note", 3},
        {"Quarter Note", "Beat", "Eighth Note", "Triplet", 4}}}},
    {66, "Symbols - Repeat Signs", "Repeat Signs", {{
        {"Repeat Signs", "Bar", "Measure", "Staff", 1},
        {"Measure", "Repeat Signs", "Bar", "Staff", 2},
        {"Measure", "Staff", "Repeat Signs", "Bar", 3},
        {"Bar", "Measure", "Staff", "Repeat Signs", 4}}}},
    {67, "Symbols - Forte", "Forte", {{
        {"Forte", "Mezzo Forte", "Fortissimo", "F", 1},
        {"F", "Forte", "Fortissimo", "Mezzo Forte", 2},
        {"F", "Mezzo Forte", "Forte", "Fortissimo", 3},
        {"Fortissimo", "F", "Mezzo Forte", "Forte", 4}}}},
    {68, "Symbols - Fortissimo", "Fortissimo", {{
        {"Fortissimo", "F", "Forte", "Mezzo Forte", 1},
        {"Forte", "Fortissimo", "F", "Mezzo Forte", 2},
        {"F", "Forte", "Fortissimo", "Mezzo Forte", 3},
        {"Forte", "Mezzo Forte", "F", "Fortissimo", 4}}}},
    {69, "Symbols - Piano", "Piano", {{
        {"Piano", "Park", "Pianissimo", "Largo", 1},
        {"Park", "Piano", "Pianissimo", "Grande", 2},
        {"D", "Park", "Piano", "Pianissimo", 3},
        {"Park", "Pianissimo", "Andante", "Piano", 4}}}},
    {70, "Symbols - Mezzo Forte", "Mezzo Forte", {{
        {"Mezzo Forte", "Forte", "Fortissimo", "F", 1},
        {"Forte", "Mezzo Forte", "Fortissimo", "F", 2},
        {"F", "Fortissimo", "Mezzo Forte", "Forte", 3},
        {"Forte", "Fortissimo", "F", "Mezzo Forte", 4}}}},
    {71, "Symbols - Mezzo Piano", "Mezzo Piano", {{
        {"Mezzo Piano", "Piano", "Pianissimo", "Park", 1},
        {"Piano", "Mezzo Piano", "Pianissimo", "Pre", 2},
        {"More Perfect", "Piano", "Mezzo Piano", "Pianissimo", 3},
        {"Piano", "Pianissimo", "Metro Pre", "Mezzo Piano", 4}}}},
    {72, "Symbols - Pianissimo", "Pianissimo", {{
        {"Pianissimo", "Piano", "Mezzo Piano", "Pre", 1},
        {"Piano", "Pianissimo", "Mezzo Piano", "Metro Pre", 2},
        {"Mezzo Piano", "Piano", "Pianissimo", "Return", 3},
        {"Piano", "Mezzo Piano", "Pulse", "Pianissimo", 4}}}},
    {73, "Solfege - do", "do", {{
        {"do", "re", "mi", "fa", 1},
        {"re", "do", "mi", "fa", 2},
        {"so", "la", "do", "ti", 3},
        {"re", "ti", "so", "do", 4}}}},
    {74, "Solfege - re", "re", {{
        {"re", "do", "mi", "so", 1},
        {"so", "re", "do", "fa", 2},
        {"la", "do", "re", "fa", 3},
        {"do", "mi", "Pulse", "re", 4}}}},
    {75, "Solfege - mi", "mi", {{
        {"mi", "do", "fa", "pre", 1},
        {"re", "mi", "re", "do", 2},
        {"fa", "ka", "mi", "do", 3},
        {"do", "pa", "re", "mi", 4}}}},
    {76, "Sofege - fa", "fa", {{
        {"fa", "do", "so", "Pre", 1},
        {"so", "fa", "do", "ba", 2},
        {"da", "di", "fa", "do", 3},
        {"do", "re", "so", "fa", 4}}}},
    {77, "Solfege - so", "so", {{
        {"so", "po", "re", "mi", 1},
        {"do", "so", "re", "mi", 2},
        {"pa", "re", "so", "mi", 3},
        {"fa", "mi", "re", "so", 4}}}},
    {78, "Solfege - la", "la", {{
        {"la", "me", "te", "re", 1},
        {"da", "la", "me", "do", 2},
        {"me", "Piano", "la", "so", 3},
        {"me", "pi", "ca", "la", 4}}}},
    {79, "Solfege - ti", "ti", {{
        {"ti", "me", "ma", "re", 1},
        {"re", "ti", "ra", "so", 2},
        {"po", "do", "ti", "se", 3},
        {"re", "sa", "do", "ti", 4}}}},
    {80, "Solfege - do", "do", {{
        {"do", "mi", "so", "la", 1},
        {"mi", "do", "fa", "so", 2},
        {"mi", "la", "do", "ti", 3},
        {"pa", "mi", "so", "do", 4}}}},
    {81, "Solfege - la", "la", {{
        {"la", "do", "re", "so", 1},
        {"do", "la", "mi", "ti", 2},
        {"do", "ti", "la", "so", 3},
        {"so", "re", "mi", "la", 4}}}},
    {82, "Solfege - ti", "ti", {{
        {"ti", "mi", "so", "do", 1},
        {"dp", "ti", "re", "mi", 2},
        {"re", "mi", "ti", "me", 3},
        {"mi", "me", "so", "ti", 4}}}},
    {83, "Solfege - do", "do", {{
        {"do", "re", "ti", "pe", 1},
        {"re", "do", "la", "so", 2},
        {"fa", "re", "do", "mi", 3},
        {"re", "ti", "me", "do", 4}}}},
    {84, "Solfege - re", "re", {{
        {"re", "mi", "fa la", "fa", 1},
        {"do", "re", "mi", "ti", 2},
        {"do", "so", "re", "ti", 3},
        {"ti", "te", "fa", "re", 4}}}},
    {85, "Solfege - mi", "mi", {{
        {"mi", "fa", "so", "la", 1},
        {"la", "mi", "do", "re", 2},
        {"fa", "so", "mi", "la", 3},
        {"po", "da", "ti", "mi", 4}}}},
    {86, "Solfege - fa", "fa", {{
        {"fa", "ti", "mi", "so", 1},
        {"oh", "fa", "so", "ti", 2},
        {"ty", "me", "fa", "mi", 3},
        {"ma", "re", "so", "fa", 4}}}},
    {87, "Solfege - so", "so", {{
        {"so", "ti", "mi", "fa", 1},
        {"fa", "so", "fi", "mi", 2},
        {"ta", "ti", "so", "do", 3},
        {"do", "re", "ta", "so", 4}}}},
    {88, "Solfege - la", "la", {{
        {"la", "mi", "re", "mi", 1},
        {"do", "la", "so", "fa", 2},
        {"mi", "do", "la", "ti", 3},
        {"ti", "do", "so", "la", 4}}}},
}};
// clang-format on

// card() finds a card by its position, so the table must run 1 to 88 without a gap.
constexpr bool numberedInOrder() {
    // Each entry must carry its position plus one: kCards[0] must be card 1 and kCards[87] card
    // 88. A card left out, doubled or moved makes some entry disagree, and the check fails.
    for (int32_t i = 0; i < kCardCount; ++i)
        if (kCards[i].number != i + 1) return false;
    return true;
}
// Turns a misnumbered table into a build error, so card() can never return the wrong card for a
// valid number at run time.
static_assert(numberedInOrder());

}  // namespace

// Returns a pointer into the static table. It stays valid for the whole run and must not be freed,
// and equal numbers always give the same address.
const Card* card(int32_t number) {
    // Numbers outside 1 to kCardCount give nullptr, for example 0, a negative number or 89, so
    // callers must check the result before using it.
    if (number < 1 || number > kCardCount) return nullptr;
    // Card numbers start at 1 while the array starts at 0: card(1) is kCards[0] and card(88) is
    // kCards[87].
    return &kCards[number - 1];
}

}  // namespace CardBank
