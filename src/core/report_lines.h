#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_difference.h"

namespace quorvane {

// A name or value as it is written into a report line: each control byte
// (0x00 to 0x1F and 0x7F) becomes a blank, so that no file can forge a line
// or drive a terminal, and each UTF-16 unit that a version value kept without
// its partner is shown as U+FFFD, so that the line is UTF-8.
std::string WithoutControlCharacters(std::string_view text);

// The block of one differing file: its name, B's original file name and
// company when not empty, the pairs that differ (time, size, product version,
// file version), and an empty line.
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
