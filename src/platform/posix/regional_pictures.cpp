/*
 * Has no regional settings to offer: both functions return nothing, whatever they are given.
 */
#include "platform/regional_pictures.h"

namespace quorvane {

std::optional<RegionalPictures> UserRegionalPictures() { return std::nullopt; }

std::optional<std::string> SystemDateText(const std::string&, const LocalDateTime&) {
    return std::nullopt;
}

}  // namespace quorvane
