#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// A data file is text: the header line, then five entry lines for each file
// recorded (see data_file_record.h), each line ended by CR LF.
inline constexpr std::string_view kDataFileHeader = "// quorvane data";
inline constexpr std::size_t kLinesPerRecord = 5;

inline constexpr std::string_view kWrongHeaderMessage = "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない";
// What a list index error adds when the lines end inside a record.
inline constexpr std::string_view kRecordCutShortMessage =
    "最後のファイルの記録が途中で切れています";

}  // namespace quorvane
