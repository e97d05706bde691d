#pragma once

#include <QString>

namespace platform {

// The folder that holds the running program: the executable's folder, or on macOS the folder the
// application bundle stands in. The key file is looked up here and nowhere else.
QString applicationFolder();

// The folder "Resources" in the parent of the executable's folder (the bundle's resources folder on macOS).
QString resourcesFolder();

// Tests place the program in a folder of their own; an empty path goes back to the real executable.
void setExecutableFolderForTesting(const QString& folder);

}  // namespace platform
