#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_difference.h"

namespace quorvane {

// A name or value as it is written into a report line: each control byte
// (0x00 to 0x1F and 0x7F) becomes a blank, so that no file can forge a line
// or drive a terminal.
std::string WithoutControlCharacters(std::string_view text);

// The block of one differing file: its name, B's original file name and
// company when not empty, the pairs that differ (time, size, product version,
// file version), and an empty line.
void AppendFileBlock(std::vector<std::string>& lines, const FileDifference& difference);

// The heading and the line "<differing> / <same-named>".
void AppendSummary(std::vector<std::string>& lines, const ComparisonSummary& summary);

// A sink that renders what a comparison finds into report lines.
class ReportLinesSink : public ComparisonSink {
  public:
    explicit ReportLinesSink(std::vector<std::string>& lines) : lines_(lines) {}
    void difference(const FileDifference& difference) override {
        AppendFileBlock(lines_, difference);
    }
    void summary(const ComparisonSummary& summary) override { AppendSummary(lines_, summary); }

  private:
    std::vector<std::string>& lines_;
};

}  // namespace quorvane
