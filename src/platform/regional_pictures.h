#pragma once

#include <optional>
#include <string>

#include "platform/local_time.h"

namespace quorvane {

// The user's date and time pictures, as the system's regional settings hold
// them: the short date and long time pictures (Windows picture letters), the
// separators and the AM/PM markers, in UTF-8.
struct RegionalPictures {
    std::string shortDate;
    std::string longTime;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string amMarker;
    std::string pmMarker;
    // Whether the user's calendar numbers years, months and days as the
    // Gregorian one does (and not by eras, as the Japanese calendar does).
    bool gregorianCalendar = true;
};

// Nothing where the system keeps no such settings (Linux): the program then
// formats with the defaults of a Japanese Windows installation.
std::optional<RegionalPictures> UserRegionalPictures();

// A date written in a date picture by the system, in the user's locale and
// calendar: with its names of days and months and its eras. Nothing where
// the system has no such writer (Linux) or refuses the picture.
std::optional<std::string> SystemDateText(const std::string& picture, const LocalDateTime& date);

}  // namespace quorvane
