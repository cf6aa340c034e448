#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvane {

// A data file is text: the header line, then the entry lines of each file
// recorded (see data_file_record.h), each line ended by CR LF.
inline constexpr std::string_view kDataFileHeader = "// quorvane data";
// The header of a data file that records each file's SHA-256 as well, six
// lines a file: a reader of the five-line layout, which checks the header
// line, refuses it.
inline constexpr std::string_view kHashedDataFileHeader = "// quorvane data sha256";

// How a data file lays out its records: the window's five lines a file (name,
// time, size, product version, file version), or six, the SHA-256 of the
// file's contents last (64 lowercase hex digits; empty for a file that could
// not be opened, whose size is "-1").
enum class RecordLayout : std::uint8_t { Plain, WithContentHash };

inline constexpr std::size_t kLinesPerRecord = 5;
inline constexpr std::size_t LinesPerRecord(RecordLayout layout) {
    return layout == RecordLayout::Plain ? kLinesPerRecord : kLinesPerRecord + 1;
}

inline constexpr std::string_view kWrongHeaderMessage = "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない";
// What a list index error adds when the lines end inside a record.
inline constexpr std::string_view kRecordCutShortMessage =
    "最後のファイルの記録が途中で切れています";

}  // namespace quorvane
