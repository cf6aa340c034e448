/*
 * Turns a file's write time into local calendar fields with even seconds, or nothing when
 * conversion fails or the year is out of range.
 */
#include "platform/local_time.h"

#include <ctime>

namespace quorvane {

std::optional<LocalDateTime> LocalWriteTime(const FileTime& lastWrite) {
    const time_t seconds = static_cast<time_t>(lastWrite.seconds);
    struct tm local {};
    if (!localtime_r(&seconds, &local)) return std::nullopt;
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107) return std::nullopt;
    // A leap second (60) cannot be held either; it counts as 58.
    const int second = local.tm_sec > 59 ? 58 : local.tm_sec & ~1;
    // tm_gmtoff counts seconds east of UTC: 34200 gives 570 minutes, -12600 gives -210.
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return LocalDateTime{year,         local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, second,           offsetMinutes};
}

}  // namespace quorvane
