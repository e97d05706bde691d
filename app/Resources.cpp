#include "app/Resources.h"

#include <QDir>
#include <array>

#include "app/mGlobals.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
#include "platform/Sound.h"

using namespace ResourceCatalogue;

namespace {

QString resourcePath(const QString& fileName) {
    return QDir(platform::resourcesFolder()).filePath(fileName);
}

// A file larger than its kind's limit is not read at all: it is no resource.
std::optional<QByteArray> readResourceFile(const QString& fileName, qint64 maxBytes) {
    return platform::readRegularFile(resourcePath(fileName), maxBytes);
}

// The window shows help texts as UTF-8; a NUL byte never belongs in one (a file of zeros is what a crash
// leaves behind). The check is made here, once per run, so no reader of the text ever gets such bytes.
bool isHelpText(const QByteArray& bytes) {
    return !bytes.contains('\0') && QByteArrayView(bytes).isValidUtf8();
}

#define TONARIC_DEFINE_PICTURE(name, file, bound) PictureResource name##Resource{QStringLiteral(file), bound};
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
                PictureResource(QStringLiteral("p%1.bmp").arg(I + 1), PictureBounds::kCard)...};
        }(std::make_index_sequence<ResourceCatalogue::kCardCount>());
    }();
    return pictures;
}

}  // namespace

const QImage* PictureResource::get() {
    if (!picture_) load();
    return picture_ ? &*picture_ : nullptr;
}

// A missing file costs a look at every call. A file that is there but is no picture we take (cut short, too
// large, broken) would cost a read and a decode at every call, for every card of every deal: it is read
// again only once it is another file or has been written to.
void PictureResource::load() {
    const QString path = resourcePath(fileName_);
    if (refused_ && platform::fileIdentity(path) == refused_) return;
    std::optional<platform::RegularFile> file = platform::RegularFile::open(path);
    if (!file) return;
    const std::optional<QByteArray> bytes = file->readAll(kMaxPictureFileBytes);
    QImage image = bytes ? platform::decodePicture(*bytes, bound_) : QImage();
    if (image.isNull())
        refused_ = file->identity();
    else
        picture_ = std::move(image);
}

SoundResource::SoundResource(QString fileName) : fileName_(std::move(fileName)) {}

platform::Sound* SoundResource::get() {
    if (!loaded_) {
        loaded_ = true;
        if (const std::optional<QByteArray> bytes = readResourceFile(fileName_, kMaxSoundFileBytes))
            sound_ = platform::Sound::fromWav(*bytes);
    }
    return sound_.get();
}

void SoundResource::release() { sound_.reset(); }

const QByteArray& HelpTextResource::get() {
    if (!loaded_) {
        loaded_ = true;
        std::optional<QByteArray> bytes = readResourceFile(fileName_, kMaxHelpTextBytes);
        if (bytes && isHelpText(*bytes))
            text_ = std::move(*bytes);
    }
    return text_;
}

#define TONARIC_ACCESSOR(type, name, file) \
    type name() { return name##Resource.get(); }
#define TONARIC_PICTURE_ACCESSOR(name, file, bound) TONARIC_ACCESSOR(const QImage*, name, file)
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
#define TONARIC_RESET_PICTURE(name, file, bound) name##Resource = PictureResource(QStringLiteral(file), bound);
#define TONARIC_RESET(name, file) name##Resource = decltype(name##Resource)(QStringLiteral(file));
    TONARIC_PICTURES(TONARIC_RESET_PICTURE)
    TONARIC_SOUNDS(TONARIC_RESET)
    TONARIC_HELP_TEXTS(TONARIC_RESET)
#undef TONARIC_RESET
#undef TONARIC_RESET_PICTURE
    for (PictureResource& card : cardPictures())
        card = PictureResource(card.fileName(), card.bound());
}

QString soundFileNameForTesting(const platform::Sound& sound) {
#define TONARIC_MATCH(name, file) \
    if (name##Resource.loaded() == &sound) return name##Resource.fileName();
    TONARIC_SOUNDS(TONARIC_MATCH)
#undef TONARIC_MATCH
    return {};
}

}  // namespace ResourceCatalogue
