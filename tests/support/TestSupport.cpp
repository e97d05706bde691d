#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Window.h"

namespace testing {

RecordingMessageBox::RecordingMessageBox() { platform::installMessageBox(this); }
RecordingMessageBox::~RecordingMessageBox() { platform::installMessageBox(nullptr); }

CountingSoundOutput::CountingSoundOutput() { platform::installSoundOutput(this); }
CountingSoundOutput::~CountingSoundOutput() { platform::installSoundOutput(nullptr); }

void CountingSoundOutput::play(platform::Sound& sound) {
    const QString name = QFileInfo(sound.path()).fileName();
    ++plays_[name];
    order.append(name);
}

int CountingSoundOutput::totalPlays() const {
    int total = 0;
    for (int count : plays_)
        total += count;
    return total;
}

ProgramFolder::ProgramFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("bin"));
    QDir(dir_.path()).mkpath(QStringLiteral("Resources"));
    platform::setExecutableFolderForTesting(binFolder());
}

ProgramFolder::~ProgramFolder() { platform::setExecutableFolderForTesting({}); }

QString ProgramFolder::binFolder() const { return dir_.filePath(QStringLiteral("bin")); }

QString ProgramFolder::resourcesFolder() const { return dir_.filePath(QStringLiteral("Resources")); }

void ProgramFolder::writeResource(const QString& fileName, const QByteArray& bytes) const {
    QFile file(QDir(resourcesFolder()).filePath(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ProgramFolder::removeResource(const QString& fileName) const {
    QFile::remove(QDir(resourcesFolder()).filePath(fileName));
}

void ProgramFolder::copyRealResource(const QString& fileName) const {
    const QString target = QDir(resourcesFolder()).filePath(fileName);
    QFile::remove(target);
    QFile::copy(QDir(QStringLiteral(TONARIC_SOURCE_RESOURCES)).filePath(fileName), target);
}

void ProgramFolder::copyAllRealResources() const {
    const QDir source(QStringLiteral(TONARIC_SOURCE_RESOURCES));
    for (const QString& name : source.entryList(QDir::Files))
        copyRealResource(name);
}

void ProgramFolder::writeKeyFile(const QByteArray& bytes) const {
    QFile file(QDir(binFolder()).filePath(QStringLiteral("ScoreCollectorKeyFile")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void resetProgramState() {
    for (platform::Window* window : platform::Window::openWindows())
        window->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mGlobals::resetForTesting();
    ResourceCatalogue::resetForTesting();
    platform::seedRandom(20261214);
}

QByteArray makeWav(int milliseconds) {
    const quint32 rate = 8000;
    const quint32 dataSize = rate * 2 * quint32(milliseconds) / 1000;
    QByteArray wav;
    auto le32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    auto le16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    wav.append("RIFF");
    le32(36 + dataSize);
    wav.append("WAVEfmt ");
    le32(16);
    le16(1);         // PCM
    le16(1);         // mono
    le32(rate);
    le32(rate * 2);  // bytes per second
    le16(2);         // block align
    le16(16);        // bits
    wav.append("data");
    le32(dataSize);
    wav.append(QByteArray(int(dataSize), '\0'));
    return wav;
}

QByteArray makeBmp(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace testing
