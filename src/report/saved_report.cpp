/*
 * Joins report lines into one text and hands it to ReplaceFileContents in a single call.
 */
#include "report/saved_report.h"

#include "platform/atomic_file.h"

namespace quorvane {

std::string ReportText(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    // The 2 counts CR and LF: lines of 3 and 0 bytes reserve 7.
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

SystemError SaveReport(const std::string& path, const std::vector<std::string>& lines) {
    return ReplaceFileContents(path, ReportText(lines));
}

}  // namespace quorvane
