#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "datafile/data_file_format.h"
#include "datafile/entry_lines.h"

namespace quorvane {

// What a data file's text begins with.
enum class DataFileHeader {
    Present,  // the header line; the entry lines follow (none after the header alone)
    Missing,  // no line at all: a file of no bytes, or one whose first byte is NUL
    Wrong,    // a first line that is not the header
};

struct DataFileContents {
    DataFileHeader header = DataFileHeader::Present;
    // By the header: five lines a record, or six with the contents' hash.
    RecordLayout layout = RecordLayout::Plain;
    EntryLines entryLines;  // the lines after the header, untouched but for their encoding
};

// The header and entry lines of a data file's text (its bytes up to the
// first NUL, where a data file's text ends); source names the file, for
// messages.
//
// The text is UTF-8, as the program writes it. A text that is not UTF-8 was
// written on Japanese Windows, in code page 932, or on Linux with names that
// are not UTF-8, recorded as their bytes stand. One that reads as code page
// 932 is converted to UTF-8, its lines as written kept beside
// (EntryLines::asWritten), and the comparison takes each record the way that
// finds its file (RecordAsItFindsItsFile). One that is neither keeps its
// bytes as they are.
DataFileContents DataFileContentsOf(std::string text, std::string source);

// A record that is not as its data file's layout has it.
struct FaultyRecord {
    std::size_t record = 0;  // counted from 1
    std::string reason;
};

// The first record of entry lines in the layout that records hashes whose
// hash line is neither 64 hex digits nor, for a file recorded with the size
// "-1", empty (a record of five lines among six-line ones shows so), or that
// is cut short; none for records of the window's layout, which are checked
// as they are read.
std::optional<FaultyRecord> FirstFaultyRecord(const EntryLines& lines, RecordLayout layout);

// The header of the layout and the entry lines, each followed by CR LF.
std::string DataFileText(const std::vector<std::string>& entryLines,
                         RecordLayout layout = RecordLayout::Plain);

}  // namespace quorvane
