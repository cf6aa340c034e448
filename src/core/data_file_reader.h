#pragma once

#include <string>

#include "datafile/data_file_text.h"

namespace quorvane {

// Reads a data file up to its first NUL byte, where its text ends, and
// takes its header and entry lines from that text (DataFileContentsOf).
// Throws FileOpenError, with the system's reason, when it cannot be opened
// or read (a directory, a FIFO or a device counts as a file that cannot be
// opened).
//
// A data file that records hashes is checked whole before anything is
// compared: DataFileRecordError names its path and the first record that is
// not as its layout has it (FirstFaultyRecord).
DataFileContents ReadDataFile(const std::string& path);

}  // namespace quorvane
