/*
 * Collects five lines for each checked item of folder A, puts the header before them and replaces
 * the data file with the result. WriteDataFile runs the whole chain, while SaveDataFile takes
 * lines gathered earlier.
 */
#include "datafile/data_file_writer.h"

#include "core/report_text.h"
#include "core/text_fields.h"
#include "datafile/data_file_format.h"
#include "platform/atomic_file.h"

namespace quorvane {

std::vector<std::string> GatherDataFileLines(ComparisonCore& core, const std::string& directoryA,
                                             const std::vector<DataFileItem>& items) {
    const std::string base = WithTrailingSeparator(directoryA);
    std::vector<std::string> lines;
    for (const auto& item : items) {
        // Two checked items out of three give ten lines; an unchecked one leaves no gap.
        if (!item.checked) continue;
        const std::string path = base + item.name;
        std::string time = core.FileTimeText(path);
        std::string size = core.FileSizeText(path);
        // The version strings are left in core.versionStrings, which the next item's call uses
        // again, so they are copied into the lines within the same pass.
        core.ReadVersionStringsFirst(path);
        lines.push_back(WithoutLineBreaks(item.name));
        lines.push_back(WithoutLineBreaks(std::move(time)));
        lines.push_back(WithoutLineBreaks(std::move(size)));
        lines.push_back(WithoutLineBreaks(core.versionStrings.ProductVersion));
        lines.push_back(WithoutLineBreaks(core.versionStrings.FileVersion));
    }
    return lines;
}

std::string DataFileText(const std::vector<std::string>& entryLines) {
    // The same line ends as a saved report, after the header.
    return std::string(kDataFileHeader) + "\r\n" + ReportText(entryLines);
}

bool SaveDataFile(const std::string& path, const std::vector<std::string>& entryLines) {
    return ReplaceFileContents(path, DataFileText(entryLines));
}

bool WriteDataFile(ComparisonCore& core, const std::string& path, const std::string& directoryA,
                   const std::vector<DataFileItem>& items) {
    // Gathering finishes before the file at path is replaced.
    return SaveDataFile(path, GatherDataFileLines(core, directoryA, items));
}

}  // namespace quorvane
