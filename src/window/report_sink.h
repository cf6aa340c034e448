#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_difference.h"
#include "core/report_csv.h"
#include "core/report_lines.h"

namespace quorvane::window {

// What a comparison in the window finds, rendered twice as it comes: into the
// report lines the result list shows, and into the table that saving the
// report as CSV writes.
class ReportSink : public ComparisonSink {
  public:
    explicit ReportSink(std::vector<std::string>& lines);
    void difference(const FileDifference& difference) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;

    // Forgets the table, before a comparison or when the report is emptied.
    void clear();
    // The table of a comparison that ran to its end; nothing while there is
    // none, or after one that stopped: a table with rows missing would look
    // whole, where the text report ends without its summary.
    std::optional<std::string> table() const;

  private:
    ReportLinesSink lines_;
    std::unique_ptr<CsvReportSink> table_;
    bool complete_ = false;
};

}  // namespace quorvane::window
