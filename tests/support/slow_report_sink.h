#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/report_lines.h"

namespace quorvane::test {

// Renders the report as the window does, taking its time over each differing
// file on the comparison's thread, as a slow share would: a comparison long
// enough for its progress, Cancel and Esc to be seen.
class SlowReportSink : public ComparisonSink {
  public:
    explicit SlowReportSink(std::vector<std::string>& lines) : lines_(lines) {}
    void difference(const FileDifference& difference) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines_.difference(difference);
    }
    void unmatched(Side side, const std::string& name) override { lines_.unmatched(side, name); }
    void summary(const ComparisonSummary& summary) override { lines_.summary(summary); }

  private:
    ReportLinesSink lines_;
};

}  // namespace quorvane::test
