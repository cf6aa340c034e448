#pragma once

#include <array>
#include <string>

#include "datafile/data_file_format.h"
#include "datafile/entry_lines.h"

namespace quorvane {

// One file as a data file records it: five entry lines, in this order.
struct DataFileRecord {
    std::string name;
    std::string time;
    std::string size;
    std::string productVersion;
    std::string fileVersion;
};

// A field as it is recorded: a data file holds one field a line, so a CR or LF
// inside one (a version string holding a line break, a file name holding one)
// would shift every later record. Each becomes a blank, in what is written and
// in what a data file is compared with.
std::string AsRecorded(std::string field);

// The record's five lines, each field as recorded.
std::array<std::string, kLinesPerRecord> RecordLines(const DataFileRecord& record);

// Whether a record names a file of a subfolder ("sub/name"), as save -r
// writes them.
bool RecordsNameSubfolders(const EntryLines& lines);

// Reads the next record from the cursor into record, each line exactly as it
// stands; false when the lines end inside the record (the cursor's index is
// then that of the first missing line).
bool ReadRecord(EntryLines::Cursor& cursor, DataFileRecord& record);

}  // namespace quorvane
