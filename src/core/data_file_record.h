#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/entry_lines.h"
#include "core/file_facts.h"

namespace quorvane {

// One file as a data file records it: five entry lines, in this order, and,
// in a data file that records the contents, a sixth.
struct DataFileRecord {
    std::string name;
    FileFacts facts;  // time, size, product version, file version; content
};

// How a data file lays out its records: the window's five lines a file (name,
// time, size, product version, file version), or six, the SHA-256 of the
// file's contents last (64 lowercase hex digits; empty for a file that could
// not be opened, whose size is "-1").
enum class RecordLayout : std::uint8_t { Plain, WithContentHash };

inline constexpr std::size_t kLinesPerRecord = 5;
inline constexpr std::size_t LinesPerRecord(RecordLayout layout) {
    return layout == RecordLayout::Plain ? kLinesPerRecord : kLinesPerRecord + 1;
}

// A field as it is recorded: a data file holds one field a line, so a CR or LF
// inside one (a version string holding a line break, a file name holding one)
// would shift every later record. Each becomes a blank, in what is written and
// in what a data file is compared with.
std::string AsRecorded(std::string field);

// The record's lines in the layout, each field as recorded.
std::vector<std::string> RecordLines(const DataFileRecord& record,
                                     RecordLayout layout = RecordLayout::Plain);

// Whether a record names a file of a subfolder ("sub/name"), as save -r
// writes them.
bool RecordsNameSubfolders(const EntryLines& lines, RecordLayout layout = RecordLayout::Plain);

// Reads the next record from the cursor, each line exactly as it stands (a
// hash in lowercase). Throws ListIndexError with the index of the first
// missing line when the lines end inside the record, naming the lines'
// source and that their last record is cut short.
DataFileRecord ReadRecord(EntryLines::Cursor& cursor, RecordLayout layout = RecordLayout::Plain);

// Which reading of a record to take, for a data file that is not UTF-8 but
// reads as code page 932: Japanese Windows writes names in code page 932,
// while this program writes them in UTF-8, or on Linux as their bytes stand,
// which may read as code page 932 too. No one reading fits every such file,
// so each record takes the one that finds its file: as written where B holds
// the name as written, converted where B holds the converted name; where B
// holds neither (or the name reads alike both ways), as written when the
// whole record is UTF-8, as this program writes it. bHolds tells whether B
// holds a name.
DataFileRecord RecordAsItFindsItsFile(DataFileRecord converted, DataFileRecord written,
                                      const std::function<bool(const std::string&)>& bHolds);

}  // namespace quorvane
