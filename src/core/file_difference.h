#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_facts.h"

namespace quorvane {

// One file that both sides hold and whose facts differ (or, where asked for,
// are the same): what a comparison finds, before any renderer makes lines or
// other text of it.
struct FileDifference {
    std::string name;               // as listed or recorded, unchanged
    std::string originalFilenameB;  // B's version values, shown when not empty
    std::string companyNameB;
    FileFacts a;
    FileFacts b;
    std::uint8_t differing = 0;  // Fact flags: the pairs to show
};

inline constexpr std::string_view kDirectorySummaryHeading = "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数";
inline constexpr std::string_view kDataFileSummaryHeading = "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数";

// The two sides of a comparison: directory A (or the data file that stands
// in for it) and directory B.
enum class Side { A, B };

// A file of a pair that was compared, or of a record, that could not be opened:
// it shows the size -1 and no versions. Such a file never makes a run look
// clean.
struct UnreadableFile {
    Side side;
    std::string path;
    std::string reason;  // the system's words
    bool operator==(const UnreadableFile&) const = default;
};

// What ends a comparison: its heading and its two counts, and, when files
// that only one side holds were asked for, their counts.
struct ComparisonSummary {
    std::string_view heading;
    std::int32_t diffCount = 0;
    std::int32_t sameNameCount = 0;
    bool fromDataFile = false;
    bool unmatchedReported = false;
    std::int64_t onlyInA = 0;
    std::int64_t onlyInB = 0;
};

// Where a comparison puts what it finds, as it finds it.
class ComparisonSink {
  public:
    virtual ~ComparisonSink() = default;
    // First of all: the facts the run compares (Fact flags).
    virtual void started(std::uint8_t facts) { (void)facts; }
    virtual void difference(const FileDifference& difference) = 0;
    // A file that only one side holds, named as the comparison names its
    // files; reported only when asked for, before the summary.
    virtual void unmatched(Side side, const std::string& name) {
        (void)side;
        (void)name;
    }
    // A pair whose compared facts are the same (differing is 0); reported
    // only when asked for, in its place among the differing files.
    virtual void same(const FileDifference& pair) { (void)pair; }
    virtual void summary(const ComparisonSummary& summary) = 0;
};

}  // namespace quorvane
