#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "platform/FileRead.h"
#include "platform/PictureDecoder.h"

namespace platform {
class Sound;
}

// The resource catalogue: every picture, sound and help text of the program is a file in the resources folder
// (platform::resourcesFolder()), reached through one accessor named after it. Nothing is read before its
// first use. A picture that did not load is looked for again at the next call, but a picture file that is
// there and was refused is read again only once it has changed on disk; a sound or help text is tried once
// per run. Every accessor returns the same object each time. Failures are silent: no picture (nullptr),
// no sound (nullptr) or an empty text.

// A picture keeps no more than its controls can show (its bound): the whole program may see every picture
// file replaced by the largest picture the decoder accepts and still stays small.
class PictureResource {
public:
    PictureResource(QString fileName, platform::PictureBound bound)
        : fileName_(std::move(fileName)), bound_(bound) {}
    const QImage* get();
    const QString& fileName() const { return fileName_; }
    platform::PictureBound bound() const { return bound_; }

private:
    void load();

    QString fileName_;
    platform::PictureBound bound_;
    std::optional<QImage> picture_;
    std::optional<platform::FileIdentity> refused_;  // the file as it was when it was last refused
};

class SoundResource {
public:
    explicit SoundResource(QString fileName);
    platform::Sound* get();
    const platform::Sound* loaded() const { return sound_.get(); }  // what get() holds, without loading
    void release();
    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
    bool loaded_ = false;
    std::unique_ptr<platform::Sound> sound_;
};

class HelpTextResource {
public:
    explicit HelpTextResource(QString fileName) : fileName_(std::move(fileName)) {}
    const QByteArray& get();  // the file's bytes exactly as stored; empty unless they are a help text
    void release() { text_.clear(); }
    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
    bool loaded_ = false;
    QByteArray text_;
};

// What the controls showing a named picture can show. Canvases and window backdrops draw their picture
// unscaled from their top-left corner, so the largest of them bounds it:
// - pProgramTitle: the About box's title canvas (480 x 67), the set-up window's Canvas5 (486 x 62) and the
//   printed page, which draws it at one point a pixel: an A3 sheet in either orientation is 1191 points at
//   the most either way. pAwardStarPrint is drawn only there.
// - MusicNotesBackdrop: fourteen border canvases, the widest 100 pixels, the tallest 409.
// - ProgramTitleSmall: the results windows' title canvases, 322 x 42 and 322 x 48.
// - pAwardStarOnScreen: 117 x 108; pTitle_Vertical: 95 x 170.
// - pDrillParamBackdrop: the set-up window's content, 571 x 227.
// - QuivelIcon512x512 is scaled down to the icon canvases (155 x 155 at the most): it is kept whole, at
//   most 512 x 512.
namespace PictureBounds {
inline constexpr platform::PictureBound kPrintedPage{QSize(1191, 1191)};
inline constexpr platform::PictureBound kBorderStrip{QSize(100, 409)};
inline constexpr platform::PictureBound kResultsTitle{QSize(322, 48)};
inline constexpr platform::PictureBound kStarOnScreen{QSize(117, 108)};
inline constexpr platform::PictureBound kVerticalTitle{QSize(95, 170)};
inline constexpr platform::PictureBound kSetUpBackdrop{QSize(571, 227)};
inline constexpr platform::PictureBound kIcon{QSize(512, 512), true};
inline constexpr platform::PictureBound kCard{QSize(800, 600)};  // the round window's card canvas
}  // namespace PictureBounds

// The named resources: accessor name, file name and, for pictures, their bound.
#define TONARIC_PICTURES(X)                                                          \
    X(pProgramTitle, "pProgramTitle.bmp", PictureBounds::kPrintedPage)               \
    X(MusicNotesBackdrop, "MusicNotesBackdrop", PictureBounds::kBorderStrip)         \
    X(ProgramTitleSmall, "ProgramTitleSmall.pict", PictureBounds::kResultsTitle)     \
    X(pAwardStarPrint, "pAwardStarPrint.pict", PictureBounds::kPrintedPage)          \
    X(pAwardStarOnScreen, "pAwardStarOnScreen.pict", PictureBounds::kStarOnScreen)   \
    X(pTitle_Vertical, "pTitle_Vertical.bmp", PictureBounds::kVerticalTitle)         \
    X(pDrillParamBackdrop, "pDrillParamBackdrop.bmp", PictureBounds::kSetUpBackdrop) \
    X(QuivelIcon512x512, "QuivelIcon512x512.bmp", PictureBounds::kIcon)

// In the order the end of the run lets them go.
#define TONARIC_SOUNDS(X)                      \
    X(CorrectAnswer, "CorrectAnswer.wav")      \
    X(ElectronicBleep, "ElectronicBleep.wav")  \
    X(chime, "chime.wav")                      \
    X(WrongAnswer, "WrongAnswer.wav")          \
    X(ShuffleSound, "ShuffleSound.wav")

#define TONARIC_HELP_TEXTS(X)                       \
    X(ReadMeFirst0, "ReadMeFirst0.txt")             \
    X(ReadMeFirst6, "ReadMeFirst6.txt")             \
    X(ReadMeFirst7, "ReadMeFirst7.txt")             \
    X(ReadMeFirstMac1, "ReadMeFirstMac1.txt")       \
    X(ReadMeFirstMac2, "ReadMeFirstMac2.txt")       \
    X(ReadMeFirstMac3, "ReadMeFirstMac3.txt")       \
    X(ReadMeFirstMac4, "ReadMeFirstMac4.txt")       \
    X(ReadMeFirstMac8, "ReadMeFirstMac8.txt")

#define TONARIC_DECLARE_PICTURE(name, file, bound) const QImage* name();
#define TONARIC_DECLARE_SOUND(name, file) platform::Sound* name();
#define TONARIC_DECLARE_HELP_TEXT(name, file) const QByteArray& name();
TONARIC_PICTURES(TONARIC_DECLARE_PICTURE)
TONARIC_SOUNDS(TONARIC_DECLARE_SOUND)
TONARIC_HELP_TEXTS(TONARIC_DECLARE_HELP_TEXT)
#undef TONARIC_DECLARE_PICTURE
#undef TONARIC_DECLARE_SOUND
#undef TONARIC_DECLARE_HELP_TEXT

namespace ResourceCatalogue {

inline constexpr int kCardCount = 88;

// The most bytes read of one resource file, by kind; a larger file is no resource at all.
// Pictures: the largest picture the decoder accepts, stored without compression, and 1 MiB for its headers,
// colour table or the framing of an uncompressed PNG.
inline constexpr qint64 kMaxPictureFileBytes = platform::kMaxDecodedPictureBytes + 1024 * 1024;
// Sounds are short effects, each handed to the audio server whole, and the server takes at most 4 MiB of a
// stream at once: 2 MiB holds 11 s of CD-quality stereo, some twenty times our longest sound.
inline constexpr qint64 kMaxSoundFileBytes = 2 * 1024 * 1024;
// Help texts: UTF-8 without NUL bytes, at most 64 KiB, which the help window shows at once.
inline constexpr qint64 kMaxHelpTextBytes = 64 * 1024;

// The picture of card n (1 to 88), from the file "p" + n + ".bmp"; nullptr for any other n.
const QImage* cardPicture(int n);

// Plays the sound when sounds are on (mGlobals::bSoundOn) and the sound could be loaded.
void playSound(platform::Sound* sound);

// End of the run: empties the sound caches, then the help-text caches, in the order of the tables above.
// They are not loaded again. Pictures stay until the process ends.
void releaseSoundsAndTexts();

// Tests start each case from an empty catalogue, and name the sounds they hear by their files: the file
// name of a sound the catalogue holds, or an empty string. Nothing is loaded to find it.
void resetForTesting();
QString soundFileNameForTesting(const platform::Sound& sound);

}  // namespace ResourceCatalogue
