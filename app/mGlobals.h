#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

// The program's one process-wide drill state. Every window reads and writes it directly; it is never saved,
// and every launch starts it from the same values (App::Event_Open and App::SetVariables).
namespace mGlobals {

// Settings (the preferences window changes the first four).
inline bool bSoundOn = false;
inline bool bPulseCAnswer = false;
inline bool bBorderAnimation = false;
inline int32_t iFlipShuffle = 0;
inline QString sTheFont;
inline int32_t iTheFontSize = 0;

// Options of the next round (the set-up window).
inline bool bIsTimerOn = false;
inline int32_t iTotalQuestions = 0;
inline bool bKeySignature = false;
inline bool bSymbols = false;
inline bool bBassClef = false;
inline bool bTrebleClef = false;
inline bool bSolfege = false;

// State of the round in progress.
inline int32_t iTime = 0;
inline QString sIncorrectListing;  // missed card titles, each followed by CR
inline std::array<bool, 90> bAlreadyAsked{};  // by card number; entries 0 and 89 belong to no card
inline int32_t iQuestionNumber = 0;
inline int32_t iScore = 0;
inline int32_t iQuestionsRemaining = 0;

// The card on screen. The picture belongs to the resource catalogue, which keeps it to the end of the run.
inline QString sAnswerWas;
inline const QImage* p = nullptr;

// Score reporting, from the key file.
inline bool bScoreCollectorActive = false;
inline QString sScoreCollectorProgID;

// Start-up and the set-up window.
inline int32_t sysVersion = 0;
inline int32_t iPlaySound = 0;

// "Picture" followed by a card number 1 to 88 gives that card's picture; any other name, or a card whose
// file cannot be loaded (yet), gives nullptr.
const QImage* mLoadPicture(const QString& name);

// The score report's character substitution (ReportCipher.h): each of a-z, A-Z, 0-9 is swapped with its
// partner, everything else passes unchanged. Applying it twice gives the text back.
QString mEncodeWordReverse(const QString& text);

// Puts every property back to its value at process start. Used by the tests between cases.
void resetForTesting();

// The end of the run lets go of what the state still refers to.
void releaseAtEndOfRun();

}  // namespace mGlobals
