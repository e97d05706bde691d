#pragma once

#include <string_view>

// The substitution of the score report, shared with the collector program. Each character of kPlain is
// replaced by the character at the same place in kCipher. The characters are paired two by two within
// their class (lower case, upper case, digits), so the substitution undoes itself and no character stays.
namespace ReportCipher {

inline constexpr std::string_view kPlain =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::string_view kCipher =
    "qxmtkwszovercyiualgdpjfbnh"
    "QXMTKWSZOVERCYIUALGDPJFBNH"
    "7498165032";

static_assert(kPlain.size() == 62 && kCipher.size() == 62);

}  // namespace ReportCipher
