#include "platform/regional_pictures.h"

namespace quorvane {

std::optional<RegionalPictures> UserRegionalPictures() { return std::nullopt; }

}  // namespace quorvane
