#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datafile/data_file_format.h"

namespace quorvane {

struct DataFileContents {
    bool wrongHeader = false;
    std::vector<std::string> entryLines;  // the lines after the header, untouched
};

// Reads a data file whole. Throws FileOpenError when it cannot be opened or
// read (a directory, a FIFO or a device counts as a file that cannot be
// opened). The text ends at its first NUL byte; an empty text, or one of the
// header alone, gives no entry line.
DataFileContents ReadDataFile(const std::string& path);

// Splits at CR LF, lone CR and lone LF; a last line without its end still
// counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace quorvane
