#include "app/Resources.h"

#include <QDir>
#include <array>

#include "app/mGlobals.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"

namespace {

// Far more than any picture or sound of ours; a larger file is not read at all.
constexpr qint64 kMaxResourceBytes = 64 * 1024 * 1024;
// A sound is handed to the audio server whole, and the server takes at most 4 MiB of a stream at once.
constexpr qint64 kMaxSoundBytes = 2 * 1024 * 1024;

std::optional<QByteArray> readResourceFile(const QString& fileName, qint64 maxBytes = kMaxResourceBytes) {
    return platform::readRegularFile(QDir(platform::resourcesFolder()).filePath(fileName), maxBytes);
}

#define TONARIC_DEFINE_PICTURE(name, file) PictureResource name##Resource{QStringLiteral(file)};
#define TONARIC_DEFINE_SOUND(name, file) SoundResource name##Resource{QStringLiteral(file)};
#define TONARIC_DEFINE_HELP_TEXT(name, file) HelpTextResource name##Resource{QStringLiteral(file)};
TONARIC_PICTURES(TONARIC_DEFINE_PICTURE)
TONARIC_SOUNDS(TONARIC_DEFINE_SOUND)
TONARIC_HELP_TEXTS(TONARIC_DEFINE_HELP_TEXT)
#undef TONARIC_DEFINE_PICTURE
#undef TONARIC_DEFINE_SOUND
#undef TONARIC_DEFINE_HELP_TEXT

std::array<PictureResource, ResourceCatalogue::kCardCount>& cardPictures() {
    static auto pictures = [] {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<PictureResource, sizeof...(I)>{
                PictureResource(QStringLiteral("p%1.bmp").arg(I + 1))...};
        }(std::make_index_sequence<ResourceCatalogue::kCardCount>());
    }();
    return pictures;
}

}  // namespace

const QImage* PictureResource::get() {
    if (!picture_) {
        if (const std::optional<QByteArray> bytes = readResourceFile(fileName_)) {
            QImage image = platform::decodePicture(*bytes);
            if (!image.isNull())
                picture_ = std::move(image);
        }
    }
    return picture_ ? &*picture_ : nullptr;
}

platform::Sound* SoundResource::get() {
    if (!loaded_) {
        loaded_ = true;
        if (const std::optional<QByteArray> bytes = readResourceFile(fileName_, kMaxSoundBytes))
            sound_ = platform::Sound::fromWav(QDir(platform::resourcesFolder()).filePath(fileName_), *bytes);
    }
    return sound_.get();
}

const QByteArray& HelpTextResource::get() {
    if (!loaded_) {
        loaded_ = true;
        if (std::optional<QByteArray> bytes = readResourceFile(fileName_))
            text_ = std::move(*bytes);
    }
    return text_;
}

#define TONARIC_ACCESSOR(type, name, file) \
    type name() { return name##Resource.get(); }
#define TONARIC_PICTURE_ACCESSOR(name, file) TONARIC_ACCESSOR(const QImage*, name, file)
#define TONARIC_SOUND_ACCESSOR(name, file) TONARIC_ACCESSOR(platform::Sound*, name, file)
#define TONARIC_HELP_TEXT_ACCESSOR(name, file) TONARIC_ACCESSOR(const QByteArray&, name, file)
TONARIC_PICTURES(TONARIC_PICTURE_ACCESSOR)
TONARIC_SOUNDS(TONARIC_SOUND_ACCESSOR)
TONARIC_HELP_TEXTS(TONARIC_HELP_TEXT_ACCESSOR)
#undef TONARIC_ACCESSOR
#undef TONARIC_PICTURE_ACCESSOR
#undef TONARIC_SOUND_ACCESSOR
#undef TONARIC_HELP_TEXT_ACCESSOR

namespace ResourceCatalogue {

const QImage* cardPicture(int n) {
    if (n < 1 || n > kCardCount)
        return nullptr;
    return cardPictures()[std::size_t(n - 1)].get();
}

void playSound(platform::Sound* sound) {
    if (mGlobals::bSoundOn && sound)
        sound->play();
}

void releaseSoundsAndTexts() {
#define TONARIC_RELEASE(name, file) name##Resource.release();
    TONARIC_SOUNDS(TONARIC_RELEASE)
    TONARIC_HELP_TEXTS(TONARIC_RELEASE)
#undef TONARIC_RELEASE
}

void resetForTesting() {
#define TONARIC_RESET(name, file) name##Resource = decltype(name##Resource)(QStringLiteral(file));
    TONARIC_PICTURES(TONARIC_RESET)
    TONARIC_SOUNDS(TONARIC_RESET)
    TONARIC_HELP_TEXTS(TONARIC_RESET)
#undef TONARIC_RESET
    for (PictureResource& card : cardPictures())
        card = PictureResource(card.fileName());
}

}  // namespace ResourceCatalogue
