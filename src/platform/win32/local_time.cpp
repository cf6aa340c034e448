#include "platform/local_time.h"

#include <windows.h>

namespace quorvane {

std::optional<LocalDateTime> LocalWriteTime(const FileTime& lastWrite) {
    // Back to 100-nanosecond steps since 1601, as the system keeps it.
    const std::int64_t ticks = lastWrite.seconds * 10000000 + 116444736000000000LL +
                               static_cast<std::int64_t>(lastWrite.nanoseconds / 100);
    if (ticks < 0) return std::nullopt;
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{}, local{};
    // The local time with the rules in force at that moment, as the system
    // gives it: an unchanged file's time does not move when the clocks change.
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::nullopt;
    if (local.wYear < 1980 || local.wYear > 2107) return std::nullopt;
    // The offset is what this conversion applied: the local clock less UTC,
    // both read back at the same millisecond precision.
    FILETIME localTicks{}, universalTicks{};
    if (!SystemTimeToFileTime(&local, &localTicks) ||
        !SystemTimeToFileTime(&universal, &universalTicks))
        return std::nullopt;
    const auto asTicks = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    const int offsetMinutes =
        static_cast<int>((asTicks(localTicks) - asTicks(universalTicks)) / 10000000 / 60);
    return LocalDateTime{local.wYear,   local.wMonth,       local.wDay,   local.wHour,
                         local.wMinute, local.wSecond & ~1, offsetMinutes};
}

}  // namespace quorvane
