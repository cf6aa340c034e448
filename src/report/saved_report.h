#pragma once

#include <string>
#include <vector>

#include "platform/system_error.h"

namespace quorvane {

inline constexpr const char* kCannotSaveMessage = "cannot save!";

// Every line followed by CR LF, nothing before the first or after the last.
std::string ReportText(const std::vector<std::string>& lines);

// Saves the report text whole or not at all; the system's reason when the
// file could not be written, in which case an existing file keeps its
// contents.
SystemError SaveReport(const std::string& path, const std::vector<std::string>& lines);

}  // namespace quorvane
