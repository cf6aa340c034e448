#pragma once

#include <string>

#include "platform/local_time.h"

namespace quorvane {

// The date and time settings that texts are formatted with. Pictures use the
// Windows letters: y, yy, yyyy, M, MM, d, dd for the date; h, hh (12-hour),
// H, HH (24-hour), m, mm, s, ss, t, tt (AM/PM marker) for the time. Text in
// single quotes is literal ('' is a quote); "/" in the date picture stands for
// the date separator and ":" in the time picture for the time separator; every
// other character stands for itself.
//
// The names of days (ddd, dddd) and months (MMM, MMMM), eras (g, gg) and the
// numbers of a calendar other than the Gregorian one are the locale's, which
// only the system knows: where the user's short date needs them, the system
// writes the date (Windows). The fixed settings of the Linux build need none.
struct RegionalSettings {
    std::string shortDateFormat;
    std::string longTimeFormat;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string amMarker;
    std::string pmMarker;
    // Whether the system writes the dates, in the user's locale and calendar.
    bool systemWritesDates = false;

    // The defaults of a Japanese Windows installation.
    static RegionalSettings JapaneseDefaults();
    // The user's own settings where the system keeps them (Windows), else the
    // Japanese defaults (Linux).
    static RegionalSettings OfThisUser();
};

// Whether a date picture holds a name of a day or a month, or an era.
bool NeedsLocaleNames(const std::string& datePicture);

std::string FormatDate(const LocalDateTime& value, const RegionalSettings& settings);
std::string FormatTime(const LocalDateTime& value, const RegionalSettings& settings);

// The date, then, unless the time of day is exactly 00:00:00, a blank and the
// time.
std::string DateTimeToStr(const LocalDateTime& value, const RegionalSettings& settings);

}  // namespace quorvane
