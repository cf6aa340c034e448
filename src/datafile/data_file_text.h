#pragma once

#include <string>
#include <vector>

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
    EntryLines entryLines;  // the lines after the header, untouched but for their encoding
};

// The header and entry lines of a data file's text (its bytes up to the
// first NUL, where a data file's text ends); source names the file, for
// messages.
//
// The text is UTF-8, as the program writes it. A text that is not UTF-8 was
// written on Japanese Windows, in code page 932, and is converted to UTF-8;
// one that is neither keeps its bytes as they are, so that a file recording
// names that are not UTF-8 (as Linux allows) reads back as it was written.
DataFileContents DataFileContentsOf(std::string text, std::string source);

// The header and the entry lines, each followed by CR LF.
std::string DataFileText(const std::vector<std::string>& entryLines);

}  // namespace quorvane
