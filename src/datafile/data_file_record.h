#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datafile/data_file_format.h"
#include "datafile/entry_lines.h"

namespace quorvane {

// One file as a data file records it: five entry lines, in this order, and,
// in a data file that records the contents, a sixth.
struct DataFileRecord {
    std::string name;
    std::string time;
    std::string size;
    std::string productVersion;
    std::string fileVersion;
    std::string contentHash = {};  // in the layout that records it; lowercase
};

// A field as it is recorded: a data file holds one field a line, so a CR or LF
// inside one (a version string holding a line break, a file name holding one)
// would shift every later record. Each becomes a blank, in what is written and
// in what a data file is compared with.
std::string AsRecorded(std::string field);

// The record's lines in the layout, each field as recorded.
std::vector<std::string> RecordLines(const DataFileRecord& record,
                                     RecordLayout layout = RecordLayout::Plain);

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

// Whether a record names a file of a subfolder ("sub/name"), as save -r
// writes them.
bool RecordsNameSubfolders(const EntryLines& lines, RecordLayout layout = RecordLayout::Plain);

// Reads the next record of the layout from the cursor into record, each line
// exactly as it stands (a hash in lowercase); false when the lines end inside
// the record (the cursor's index is then that of the first missing line).
bool ReadRecord(EntryLines::Cursor& cursor, DataFileRecord& record,
                RecordLayout layout = RecordLayout::Plain);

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
