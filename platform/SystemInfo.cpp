#include "platform/SystemInfo.h"

#include <QOperatingSystemVersion>
#include <algorithm>

namespace platform {
namespace {

std::function<std::optional<int32_t>()>& versionSource() {
    static std::function<std::optional<int32_t>()> source;
    return source;
}

std::optional<QDateTime>& fixedNow() {
    static std::optional<QDateTime> fixed;
    return fixed;
}

// BCD as the old call reports it: one nibble each for minor and patch, capped at 9 as it was.
std::optional<int32_t> runningSystemVersion() {
#ifdef Q_OS_MACOS
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    const int major = v.majorVersion();
    const int minor = std::min(v.minorVersion(), 9);
    const int patch = std::min(std::max(v.microVersion(), 0), 9);
    if (major == 10)
        return (0x10 << 8) | (minor << 4) | patch;
    return 0x10 << 8 | 0xF0 | 0x9;  // 11 and later are newer than any 10.x
#else
    return std::nullopt;
#endif
}

}  // namespace

std::optional<int32_t> systemVersion() {
    if (versionSource())
        return versionSource()();
    return runningSystemVersion();
}

void setSystemVersionForTesting(std::function<std::optional<int32_t>()> source) {
    versionSource() = std::move(source);
}

QDateTime now() { return fixedNow() ? *fixedNow() : QDateTime::currentDateTime(); }

void setNowForTesting(std::optional<QDateTime> fixed) { fixedNow() = std::move(fixed); }

}  // namespace platform
