#pragma once

#include <string>
#include <vector>

#include "core/date_time_format.h"
#include "core/file_contents.h"
#include "core/file_difference.h"
#include "datafile/data_file_record.h"
#include "platform/directory_handle.h"

namespace quorvane {

// Reads files of directory A as a data file records them, each looked up and
// opened once, its versions from the first translation only; and keeps those
// that could not be opened, which are recorded with the size -1 and must not
// pass unnoticed.
class DataFileRecorder {
  public:
    explicit DataFileRecorder(RegionalSettings settings = RegionalSettings::OfThisUser());

    // Throws ConversionError when the file's time cannot be read, and
    // ResourceError when the system runs short of descriptors or memory.
    DataFileRecord recordOf(const std::string& directory, const std::string& name);
    // The same for a file listed in a directory held open; DirectoryError
    // when the name cannot be looked up there.
    DataFileRecord recordOf(const DirectoryHandle& directory, const std::string& name);

    // The files that could not be opened, in the order they were recorded.
    const std::vector<UnreadableFile>& unreadableFiles() const { return unreadableFiles_; }

    // Records each file's SHA-256 too, read through (FileReadError when a file
    // cannot be read as one state), for a data file of that layout.
    void setLayout(RecordLayout layout) { layout_ = layout; }
    RecordLayout layout() const { return layout_; }

  private:
    DataFileRecord recordOf(const OpenedFile& file, const FilePlace& place);

    RegionalSettings settings_;
    RecordLayout layout_ = RecordLayout::Plain;
    ContentBuffers buffers_;
    std::vector<UnreadableFile> unreadableFiles_;
};

}  // namespace quorvane
