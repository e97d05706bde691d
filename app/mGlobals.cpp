/*
 * Implements the lookups and resets that go with the process-wide state. Card pictures are found
 * by a strict "Picture" name, and report text goes through a character substitution.
 * resetForTesting puts back every property, while releaseAtEndOfRun clears only what still refers
 * to other data.
 */
#include "app/mGlobals.h"

#include "app/ReportCipher.h"
#include "app/Resources.h"

namespace mGlobals {

const QImage* mLoadPicture(const QString& name) {
    static const QString prefix = QStringLiteral("Picture");
    if (!name.startsWith(prefix))
        return nullptr;
    // The digits after the prefix: "Picture88" gives "88", and "Picture07" is refused below for
    // its leading zero.
    const QStringView digits = QStringView(name).mid(prefix.size());
    // Only the plain decimal forms "Picture1" to "Picture88" name a card: no sign, no leading zero.
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == u'0')
        return nullptr;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return nullptr;
    return ResourceCatalogue::cardPicture(digits.toInt());
}

QString mEncodeWordReverse(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Only ASCII characters are looked up, because the narrowing cast to char would map other
        // code points onto wrong table entries.
        const std::size_t at = c.unicode() < 128 ? ReportCipher::kPlain.find(char(c.unicode()))
                                                 : std::string_view::npos;
        result.append(at == std::string_view::npos ? c : QChar(ReportCipher::kCipher[at]));
    }
    return result;
}

void resetForTesting() {
    bSoundOn = bPulseCAnswer = bBorderAnimation = false;
    iFlipShuffle = iTheFontSize = 0;
    sTheFont.clear();
    bIsTimerOn = bKeySignature = bSymbols = bBassClef = bTrebleClef = bSolfege = false;
    iTotalQuestions = iTime = iQuestionNumber = iScore = iQuestionsRemaining = 0;
    sIncorrectListing.clear();
    bAlreadyAsked.fill(false);
    sAnswerWas.clear();
    p = nullptr;
    bScoreCollectorActive = false;
    sScoreCollectorProgID.clear();
    sysVersion = iPlaySound = 0;
}

// Clears the picture pointer without deleting it, since the resource catalogue owns the picture.
void releaseAtEndOfRun() {
    bAlreadyAsked.fill(false);
    p = nullptr;
    sAnswerWas.clear();
    sIncorrectListing.clear();
    sTheFont.clear();
    sScoreCollectorProgID.clear();
}

}  // namespace mGlobals
