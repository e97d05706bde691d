#pragma once

#include <QString>

// The maker's own settings: where the program points its users. Example domains until the maker fills them
// in.
namespace Settings {

inline const QString kProductWebPage = QStringLiteral("https://www.example.org/tonaric/");
inline const QString kMakerWebSite = QStringLiteral("www.example.org");
inline const QString kSupportMailAddress = QStringLiteral("support@example.org");
inline const QString kCopyrightLine = QStringLiteral("Copyright \u00A9 2026 The Tonaric developers");
inline const QString kCreditsLine = QStringLiteral("Music engraved with LilyPond");

}  // namespace Settings
