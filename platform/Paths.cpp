/*
 * Derives the program's folders from the executable's folder, which tests may replace; an empty
 * override falls back to the real one.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {

QString& executableFolderOverride() {
    static QString folder;
    return folder;
}

QString executableFolder() {
    const QString& override = executableFolderOverride();
    return override.isEmpty() ? QCoreApplication::applicationDirPath() : override;
}

}  // namespace

QString applicationFolder() {
    QDir dir(executableFolder());
#ifdef Q_OS_MACOS
    // Contents/MacOS inside Tonaric.app: the key file stands beside the bundle.
    if (dir.dirName() == QLatin1String("MacOS")) {
        // Three steps up from Contents/MacOS: to Contents, to the bundle, then to the folder
        // holding the bundle.
        dir.cdUp();
        dir.cdUp();
        dir.cdUp();
    }
#endif
    return dir.absolutePath();
}

QString resourcesFolder() {
    QDir dir(executableFolder());
    // Taken from the executable's folder, so Contents/MacOS gives Contents/Resources.
    dir.cdUp();
    return dir.absoluteFilePath(QStringLiteral("Resources"));
}

void setExecutableFolderForTesting(const QString& folder) { executableFolderOverride() = folder; }

}  // namespace platform
