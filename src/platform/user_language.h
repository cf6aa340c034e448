#pragma once

#include <cstdint>

namespace quorvane {

// The language identifier of the user's interface language, as Windows
// numbers languages (0x0411 Japanese, 0x0409 U.S. English): the one the
// system's loader prefers among a resource's languages. Japanese on Linux,
// where the program's interface speaks it.
std::uint16_t UserInterfaceLanguage();

}  // namespace quorvane
