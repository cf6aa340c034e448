#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/date_time_format.h"
#include "core/version_strings.h"

namespace quorvane {

// The state the comparisons share and the operations on it: the result lines,
// the two counters, the attribute mask of the listing, and the version strings
// of the file read last. The window owns one and shows its lines; the
// command-line tool drives one the same way.
class ComparisonCore {
  public:
    explicit ComparisonCore(RegionalSettings settings = RegionalSettings::JapaneseDefaults());

    VersionStrings versionStrings;
    std::int32_t SameNameCount = 0;
    std::int32_t DiffCount = 0;
    std::int32_t SearchAttr = 63;  // read-only, hidden, system, volume, directory, archive
    std::vector<std::string> resultLines;

    const RegionalSettings& regionalSettings() const { return settings_; }

    // Called now and then during a comparison with the entries done and the
    // entries in all.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    std::string FileSizeText(const std::string& path) const;
    // Throws ConversionError when the file's last-write time cannot be read.
    std::string FileTimeText(const std::string& path) const;
    void ReadVersionStrings(const std::string& path);
    void ReadVersionStringsFirst(const std::string& path);

    // Appends a block for each file that directory a and directory b both hold
    // directly and whose facts differ, then the two summary lines. Appends
    // nothing when a cannot be listed. Adds to the counters without resetting
    // them. Throws ConversionError when a file of a has no readable time, with
    // the blocks so far kept.
    void CompareDirectories(const std::string& a, const std::string& b);

    // The same for the records of a data file (five entry lines each) against
    // directory b, with the summary lines always appended. Throws
    // ListIndexError when the last record is incomplete.
    void CompareDataFile(const std::string& b, const std::vector<std::string>& entryLines);

  private:
    void reportProgress(std::size_t done, std::size_t total) const;

    RegionalSettings settings_;
    Progress progress_;
};

// The directory with a final "/", the form every path is joined to.
std::string WithTrailingSeparator(std::string directory);

}  // namespace quorvane
