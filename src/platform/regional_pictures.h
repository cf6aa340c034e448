#pragma once

#include <optional>
#include <string>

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
};

// Nothing where the system keeps no such settings (Linux): the program then
// formats with the defaults of a Japanese Windows installation.
std::optional<RegionalPictures> UserRegionalPictures();

}  // namespace quorvane
