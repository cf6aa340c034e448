/*
 * Turns the checked files of a directory into entry lines and saves them as a data file. The
 * recorder reads each file and fixes the layout, Gather flattens the records into one list of
 * lines, and SaveDataFile makes the whole text before it replaces the file.
 */
#include "core/data_file_writer.h"

#include "datafile/data_file_text.h"
#include "platform/atomic_file.h"

namespace quorvane {

namespace {

// One body for both ways of naming the directory; recordOf picks the overload. An exception from
// it discards the lines gathered so far.
template <typename Directory>
std::vector<std::string> Gather(DataFileRecorder& recorder, const Directory& directory,
                                const std::vector<DataFileItem>& items) {
    std::vector<std::string> lines;
    for (const auto& item : items) {
        if (!item.checked) continue;
        for (auto& line : RecordLines(recorder.recordOf(directory, item.name), recorder.layout()))
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<std::string> GatherDataFileLines(DataFileRecorder& recorder,
                                             const std::string& directoryA,
                                             const std::vector<DataFileItem>& items) {
    return Gather(recorder, directoryA, items);
}

std::vector<std::string> GatherDataFileLines(DataFileRecorder& recorder,
                                             const DirectoryHandle& directoryA,
                                             const std::vector<DataFileItem>& items) {
    return Gather(recorder, directoryA, items);
}

SystemError SaveDataFile(const std::string& path, const std::vector<std::string>& entryLines,
                         RecordLayout layout) {
    return ReplaceFileContents(path, DataFileText(entryLines, layout));
}

SystemError WriteDataFile(DataFileRecorder& recorder, const std::string& path,
                          const std::string& directoryA, const std::vector<DataFileItem>& items) {
    // The layout comes from the recorder that shaped the lines, so the text is written for the
    // layout its records have.
    return SaveDataFile(path, GatherDataFileLines(recorder, directoryA, items), recorder.layout());
}

}  // namespace quorvane
