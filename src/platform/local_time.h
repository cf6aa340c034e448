#pragma once

#include <optional>

#include "platform/file_status.h"

namespace quorvane {

struct LocalDateTime {
    int year;    // 1980 to 2107
    int month;   // 1 to 12
    int day;     // 1 to 31
    int hour;    // 0 to 23
    int minute;  // 0 to 59
    int second;  // 0 to 58, always even
    // The offset from UTC in force at that moment, east positive: the same
    // reading gives the time and its offset.
    int utcOffsetMinutes = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// A last-write time as the local clock showed it then, with the offset in
// force at that moment (so an unchanged file's time does not move when the
// clocks change), at two-second resolution. Nothing outside 1980 to 2107: a
// time the file-date format cannot hold counts as unreadable. The offset is
// whole minutes, as every zone's has been since 1980.
std::optional<LocalDateTime> LocalWriteTime(const FileTime& lastWrite);

}  // namespace quorvane
