#pragma once

#include <string>

#include "core/data_file_record.h"
#include "core/entry_lines.h"
#include "datafile/data_file_format.h"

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

// Reads a data file up to its first NUL byte, where its text ends. Throws
// FileOpenError, with the system's reason, when it cannot be opened or read
// (a directory, a FIFO or a device counts as a file that cannot be opened).
//
// The text is UTF-8, as the program writes it. A text that is not UTF-8 was
// written on Japanese Windows, in code page 932, or on Linux with names that
// are not UTF-8, recorded as their bytes stand. One that reads as code page
// 932 is converted to UTF-8, its lines as written kept beside
// (EntryLines::asWritten), and the comparison takes each record the way that
// finds its file (RecordAsItFindsItsFile). One that is neither keeps its
// bytes as they are.
//
// A data file that records hashes is checked whole before anything is
// compared: DataFileRecordError names its path and the first record whose
// hash line is neither 64 hex digits nor, for a file recorded with the size
// "-1", empty (a record of five lines among six-line ones shows so), or
// that is cut short.
DataFileContents ReadDataFile(const std::string& path);

}  // namespace quorvane
