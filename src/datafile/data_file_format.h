#pragma once

#include <string_view>

namespace quorvane {

inline constexpr std::string_view kDataFileHeader = "// quorvane data";
// The header of a data file that records each file's SHA-256 as well, six
// lines a file: a reader of the five-line layout, which checks the header
// line, refuses it.
inline constexpr std::string_view kHashedDataFileHeader = "// quorvane data sha256";
inline constexpr std::string_view kWrongHeaderMessage = "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない";

}  // namespace quorvane
