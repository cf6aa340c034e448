#pragma once

#include <string_view>

namespace quorvane {

inline constexpr std::string_view kDataFileHeader = "// quorvane data";
inline constexpr std::string_view kWrongHeaderMessage = "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない";
inline constexpr std::size_t kLinesPerRecord = 5;  // name, time, size, product and file version

}  // namespace quorvane
