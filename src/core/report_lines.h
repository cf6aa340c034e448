#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_difference.h"

namespace quorvane {

// A name or value as it is written into a report line: each control
// character becomes a blank, C0 (U+0000 to U+001F), DEL and C1 (U+0080 to
// U+009F, and a byte from 0x80 to 0x9F that is part of no UTF-8 character), so
// that no file can forge a line or drive a terminal; and each UTF-16 unit that
// a version value kept without its partner is shown as U+FFFD, so that the
// line is UTF-8.
std::string WithoutControlCharacters(std::string_view text);

// How a file's name is shown on a line of its own: as WithoutControlCharacters
// leaves it, and an empty name (a data file's record may have one) as two
// quotation marks, so that it is not taken for the empty line that ends a
// section.
inline constexpr std::string_view kEmptyNameShown = "\"\"";
std::string ShownName(std::string_view name);

// The block of one differing file: its name, B's original file name and
// company when not empty, the pairs that differ (time, size, product version,
// file version, the contents' hash), and an empty line.
void AppendFileBlock(std::vector<std::string>& lines, const FileDifference& difference);

// The heading and the line "<differing> / <same-named>"; when files that only
// one side holds were asked for, a heading and the line of their counts too.
void AppendSummary(std::vector<std::string>& lines, const ComparisonSummary& summary);

// The headings of the sections of files that only one side holds.
std::string_view OnlyInHeading(Side side, bool fromDataFile);

// A sink that renders what a comparison finds into report lines: the file
// blocks as they come, then a section for each side's unmatched files (a
// heading, a name a line, an empty line), then the summary.
class ReportLinesSink : public ComparisonSink {
  public:
    explicit ReportLinesSink(std::vector<std::string>& lines) : lines_(lines) {}
    void difference(const FileDifference& difference) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;

  private:
    std::vector<std::string>& lines_;
    std::vector<std::string> onlyInA_;
    std::vector<std::string> onlyInB_;
};

}  // namespace quorvane
