#pragma once

// One file's facts read by its path, as the information message reads them:
// for tests that look at one fact at a time.

#include <string>

#include "core/date_time_format.h"
#include "core/file_facts.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace quorvane::test {

inline FileInformation FactsOfPath(
    const std::string& path, VersionLookup lookup = VersionLookup::WithFallback,
    FactsWanted wanted = {}, const RegionalSettings& settings = RegionalSettings::OfThisUser()) {
    const std::string directory = ParentDirectory(path), name = FileNameOf(path);
    const FilePlace place{directory, name};
    return GatherFileFacts(OpenIfRegular(place.path()), place, settings, lookup, wanted);
}

// The size text, which a file has whatever its time: "-1" when it cannot be
// opened.
inline std::string SizeTextOfPath(const std::string& path) {
    return FactsOfPath(path, VersionLookup::WithFallback, {.versions = false, .time = false})
        .facts.size;
}

// The time text; ConversionError when the file has none.
inline std::string TimeTextOfPath(const std::string& path) {
    return FactsOfPath(path, VersionLookup::WithFallback, {.versions = false, .time = true})
        .facts.time;
}

// The nine version values, whatever the file's time.
inline VersionStrings VersionsOfPath(const std::string& path, VersionLookup lookup) {
    return FactsOfPath(path, lookup, {.versions = true, .time = false}).versions;
}

}  // namespace quorvane::test
