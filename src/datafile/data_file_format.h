#pragma once

#include <string_view>

namespace quorvane {

inline constexpr std::string_view kDataFileHeader = "// quorvane data";
inline constexpr std::string_view kWrongHeaderMessage = "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない";

}  // namespace quorvane
