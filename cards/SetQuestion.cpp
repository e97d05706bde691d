#include <QRadioButton>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "cards/CardBank.h"
#include "platform/Random.h"
#include "round/MainGame.h"

// Puts card n on the round window's card view: picture, title, the captions of one of its four arrangements
// and the number of the button that holds the right one. Anything but a card number puts nothing there.
bool MainGame::mSetQuestion(int32_t n) {
    iCorrectAnswerIs = 0;

    int32_t arrangement = 0;
    while (arrangement < 1 || arrangement > 4)
        arrangement = int32_t(platform::randomReal() * 4.0 + 1.0);

    const QImage* picture = mGlobals::mLoadPicture(QStringLiteral("Picture") + QString::number(n));
    const CardBank::Card* card = CardBank::card(n);
    if (!card)
        return false;

    mGlobals::sAnswerWas = QString::fromLatin1(card->title);
    const CardBank::Arrangement& shown = card->arrangements[std::size_t(arrangement - 1)];
    QRadioButton* const buttons[] = {RadioButton1(), RadioButton2(), RadioButton3(), RadioButton4()};
    for (std::size_t i = 0; i < 4; ++i)
        buttons[i]->setText(QString::fromLatin1(shown.captions[i]));
    iCorrectAnswerIs = shown.correctButton;

    // Painted at once: a deal shows its flips one after another without returning to the event loop.
    Canvas1()->setBackdrop(picture);
    Canvas1()->repaint();
    mGlobals::p = picture;

    ResourceCatalogue::playSound(ShuffleSound());
    return true;
}
