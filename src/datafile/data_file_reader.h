#pragma once

#include <string>

#include "core/entry_lines.h"
#include "datafile/data_file_format.h"

namespace quorvane {

struct DataFileContents {
    bool wrongHeader = false;
    EntryLines entryLines;  // the lines after the header, untouched
};

// Reads a data file up to its first NUL byte, where its text ends. Throws
// FileOpenError, with the system's reason, when it cannot be opened or read
// (a directory, a FIFO or a device counts as a file that cannot be opened).
// An empty text, or one of the header alone, gives no entry line.
DataFileContents ReadDataFile(const std::string& path);

}  // namespace quorvane
