/*
 * Translates values of the Windows API for the platform code: file times into seconds and
 * nanoseconds since 1970, lookup errors and reserved names into yes or no. The functions keep no
 * state and do not depend on each other.
 */
#include "platform/win32/system_terms.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace quorvane::win32 {

FileTime FromFileTime(const FILETIME& time) {
    // 100-nanosecond steps since 1601-01-01; 11,644,473,600 seconds to 1970.
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    const std::int64_t since1970 = ticks - 116444736000000000LL;
    std::int64_t seconds = since1970 / 10000000;
    std::int64_t rest = since1970 % 10000000;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest: -1 tick becomes
    // second -1 and 999,999,900 ns.
    if (rest < 0) {
        --seconds;
        rest += 10000000;
    }
    return {seconds, static_cast<std::uint32_t>(rest * 100)};
}

bool MeansNoSuchFile(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_CANT_RESOLVE_FILENAME:
            return true;
        default:
            return false;
    }
}

bool IsDeviceName(std::string_view name) {
    // Just the part before the first dot counts, less its trailing blanks: "con .txt" is tested as
    // "CON".
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && (base.back() == ' ')) base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace quorvane::win32
