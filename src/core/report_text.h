#pragma once

#include <string>
#include <vector>

namespace quorvane {

inline constexpr const char* kCannotSaveMessage = "cannot save!";

// Every line followed by CR LF, nothing before the first or after the last.
std::string ReportText(const std::vector<std::string>& lines);

// Saves the report text; false when the file could not be written completely,
// in which case an existing file keeps its contents.
bool SaveReport(const std::string& path, const std::vector<std::string>& lines);

}  // namespace quorvane
