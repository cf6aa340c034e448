#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_facts.h"

namespace quorvane {

// One file that both sides hold and whose facts differ: what a comparison
// finds, before any renderer makes lines or other text of it.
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

// What ends a comparison: its heading and its two counts.
struct ComparisonSummary {
    std::string_view heading;
    std::int32_t diffCount = 0;
    std::int32_t sameNameCount = 0;
};

// Where a comparison puts what it finds, as it finds it.
class ComparisonSink {
  public:
    virtual ~ComparisonSink() = default;
    virtual void difference(const FileDifference& difference) = 0;
    virtual void summary(const ComparisonSummary& summary) = 0;
};

}  // namespace quorvane
