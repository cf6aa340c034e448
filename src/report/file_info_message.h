#pragma once

#include <string>

#include "core/date_time_format.h"
#include "core/file_facts.h"

namespace quorvane {

// The twelve-line information text of one file: its name, the nine version
// values, its time text and its size.
std::string FileInfoMessage(const std::string& name, const FileInformation& information);

// The same for a file of a directory, looked up and opened once, its versions
// read as lookup says. Throws as GatherFileFacts does.
std::string FileInfoMessage(const std::string& directory, const std::string& name,
                            const RegionalSettings& settings, VersionLookup lookup);

}  // namespace quorvane
