#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The four texts by which two same-named files are compared.
struct ComparedFacts {
    std::string time;
    std::string size;
    std::string productVersion;
    std::string fileVersion;

    bool operator==(const ComparedFacts&) const = default;
};

inline constexpr std::string_view kDirectorySummaryHeading = "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数";
inline constexpr std::string_view kDataFileSummaryHeading = "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数";

// Appends the block of one differing file: its name, B's original file name and
// company when not empty, the pairs that differ (time, size, product version,
// file version), and an empty line.
void AppendFileBlock(std::vector<std::string>& lines, std::string_view name,
                     std::string_view originalFilenameB, std::string_view companyNameB,
                     const ComparedFacts& a, const ComparedFacts& b);

// Appends the heading and the line "<differing> / <same-named>".
void AppendSummary(std::vector<std::string>& lines, std::string_view heading, int diffCount,
                   int sameNameCount);

}  // namespace quorvane
