#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);

}  // namespace quorvane
