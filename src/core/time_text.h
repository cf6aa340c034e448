#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time_format.h"
#include "platform/file_status.h"

namespace quorvane {

// The decimal size of a file, "-1" for one that cannot be opened.
std::string SizeText(std::int64_t size);

// Brings a formatted date-time text to one shape at every hour: the date alone
// (ten bytes or fewer) gets " 00:00:00", and a time part shorter than eight
// bytes after the first blank gets a "0" behind that blank.
std::string NormalizeTimeText(std::string text);

// A local time in ISO 8601 with its offset from UTC, "2002-01-29T09:05:08+09:00"
// ("Z" is never used, so that a reader always sees the local clock's offset).
std::string Iso8601Text(const LocalDateTime& value);

// One reading of a last-write time: the text the report shows, and the local
// time it was made from.
struct ShownTime {
    std::string text;
    LocalDateTime local;
};

// The normalised last-write time of a file with this status; nothing when the
// status has no readable time (no regular file, or a time outside 1980 to
// 2107), which the callers report as a ConversionError.
std::optional<std::string> TimeTextOf(const FileStatus& status, const RegionalSettings& settings);
// The same, with the local time it was made from.
std::optional<ShownTime> ShownTimeOf(const FileStatus& status, const RegionalSettings& settings);

// Makes a time text with a two-digit year comparable with one with a four-digit
// year: when their first blanks stand at different places, the text whose
// blank stands later loses its first two bytes (a text of fewer than three
// bytes becomes empty).
void AlignTimeTexts(std::string& a, std::string& b);

}  // namespace quorvane
