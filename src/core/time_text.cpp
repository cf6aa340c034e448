/*
 * Makes the size and time texts that files are shown and compared by. A last-write time is
 * converted to local time, formatted by the regional settings, and then brought to one shape.
 */
#include "core/time_text.h"

#include <cstdio>

#include "platform/local_time.h"

namespace quorvane {
namespace {

// 1-based position of the first blank, 0 when there is none.
std::size_t FirstBlankPosition(const std::string& text) {
    const auto at = text.find(' ');
    return at == std::string::npos ? 0 : at + 1;
}

void DropFirstTwoBytes(std::string& text) {
    // Checked first because a text of two bytes or fewer has nothing left after the cut.
    if (text.size() < 3)
        text.clear();
    else
        text.erase(0, 2);
}

}  // namespace

std::string SizeText(std::int64_t size) { return std::to_string(size); }

std::string NormalizeTimeText(std::string text) {
    const std::size_t length = text.size();
    if (length <= 10) return text + " 00:00:00";
    const std::size_t blank = FirstBlankPosition(text);
    // "2002/01/29 9:05:08" has 18 bytes and its blank at position 11; the 7 bytes behind it are
    // too few, so a "0" goes in at index 11, giving "09:05:08".
    if (blank > 0 && length - blank < 8)
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(blank), '0');
    return text;
}

std::string Iso8601Text(const LocalDateTime& v) {
    // The sign is printed separately, so that -30 minutes gives "-00:30" and keeps its minus.
    const int offset = v.utcOffsetMinutes < 0 ? -v.utcOffsetMinutes : v.utcOffsetMinutes;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", v.year, v.month,
                  v.day, v.hour, v.minute, v.second, v.utcOffsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return text;
}

std::optional<ShownTime> ShownTimeOf(const FileStatus& status, const RegionalSettings& settings) {
    if (status.kind != FileKind::Regular) return std::nullopt;
    const auto local = LocalWriteTime(status.lastWrite);
    if (!local) return std::nullopt;
    return ShownTime{NormalizeTimeText(DateTimeToStr(*local, settings)), *local};
}

std::optional<std::string> TimeTextOf(const FileStatus& status, const RegionalSettings& settings) {
    auto time = ShownTimeOf(status, settings);
    if (!time) return std::nullopt;
    return std::move(time->text);
}

void AlignTimeTexts(std::string& a, std::string& b) {
    const std::size_t pa = FirstBlankPosition(a);
    const std::size_t pb = FirstBlankPosition(b);
    // With blanks at 11 and 9, "2002/01/29 ..." loses its "20" and matches "02/01/29 ...". Equal
    // positions, or no blank in either, change nothing.
    if (pa > pb)
        DropFirstTwoBytes(a);
    else if (pa < pb)
        DropFirstTwoBytes(b);
}

}  // namespace quorvane
