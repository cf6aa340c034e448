#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// One character in upper case, as names are compared without regard to
// letter case: Windows' own mapping there (the invariant locale's), Unicode's
// simple mapping here. A character without an upper case stays as it is.
std::uint32_t UpperCaseOf(std::uint32_t codePoint);

// The text with each character as UpperCaseOf gives it; bytes that are no
// UTF-8 stay as they are.
std::string UpperCased(std::string_view text);

}  // namespace quorvane
