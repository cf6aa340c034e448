#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/comparison.h"
#include "report/text_report.h"

namespace quorvane::test {

// A comparison that renders what it finds into the report, as the window and
// the command line render it: for tests that hold a comparison to its lines.
class ReportingComparison : public Comparison {
  public:
    explicit ReportingComparison(RegionalSettings settings = RegionalSettings::OfThisUser())
        : Comparison(std::move(settings)) {
        setSink(&text_);
    }
    ReportingComparison(const ReportingComparison&) = delete;
    ReportingComparison& operator=(const ReportingComparison&) = delete;

    // Every run adds to it, until clear() empties it with the counts.
    std::vector<std::string> report;
    void clear() {
        Comparison::clear();
        report.clear();
    }
    // The sink that renders the report, to set again after another.
    ComparisonSink& textSink() { return text_; }

  private:
    TextReportSink text_{report};
};

}  // namespace quorvane::test
