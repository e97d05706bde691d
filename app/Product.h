#pragma once

#include <QString>

// The program's name and version, as the About box, the set-up window and every score report give them.
namespace Product {

inline const QString kName = QStringLiteral("Tonaric");
inline const QString kVersion = QStringLiteral("5.1.1");

}  // namespace Product
