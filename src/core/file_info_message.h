#pragma once

#include <string>

#include "core/comparison_core.h"

namespace quorvane {

// The twelve-line information text of one file of a directory: its name, the
// nine version values as the chosen reader leaves them in core, its time text
// and its size. Reads the versions first, so a ConversionError from the time
// leaves them in core.
std::string FileInfoMessage(ComparisonCore& core, const std::string& directory,
                            const std::string& name, VersionLookup lookup);

}  // namespace quorvane
