#pragma once

#include <string>
#include <vector>

#include "core/data_file_recorder.h"
#include "platform/system_error.h"

namespace quorvane {

// One file of directory A as the save dialog lists it, with its check mark.
struct DataFileItem {
    std::string name;
    bool checked = true;
};

// The entry lines for the checked items, in order: name, time text, size text,
// product and file version from the first translation (and the contents'
// hash, in the recorder's layout), each as a data file records it, read by
// recorder, which keeps the files it could not open.
// Throws ConversionError when a checked file's time cannot be read.
std::vector<std::string> GatherDataFileLines(DataFileRecorder& recorder,
                                             const std::string& directoryA,
                                             const std::vector<DataFileItem>& items);
// The same from a directory held open; DirectoryError when a name cannot be
// looked up there.
std::vector<std::string> GatherDataFileLines(DataFileRecorder& recorder,
                                             const DirectoryHandle& directoryA,
                                             const std::vector<DataFileItem>& items);

// Writes the header and the entry lines in one piece; the system's reason
// when the file could not be written, leaving an existing file as it was.
SystemError SaveDataFile(const std::string& path, const std::vector<std::string>& entryLines,
                         RecordLayout layout = RecordLayout::Plain);

// Gathers every fact first, then writes the data file in one piece; the
// system's reason when the file could not be written (an existing file then
// keeps its contents), and the caller shows "cannot save!". A ConversionError
// while gathering leaves the file untouched.
SystemError WriteDataFile(DataFileRecorder& recorder, const std::string& path,
                          const std::string& directoryA, const std::vector<DataFileItem>& items);

}  // namespace quorvane
