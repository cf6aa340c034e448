#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_difference.h"
#include "report/csv_report.h"
#include "report/text_report.h"

namespace quorvane::window {

// What a comparison in the window finds, rendered twice as it comes: into the
// report the result list shows, copies and saves, and into the table that
// saving the report as CSV writes.
class TextAndCsvReportSink : public ComparisonSink {
  public:
    TextAndCsvReportSink();
    // Where the contents are compared, the table gains their columns.
    void started(std::uint8_t facts) override;
    void difference(const FileDifference& difference) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;

    // The report's lines, as they come.
    std::vector<std::string>& report() { return report_; }
    const std::vector<std::string>& report() const { return report_; }
    // Forgets the report and the table, before a comparison or when the
    // report is emptied.
    void clear();
    // The table of a comparison that ran to its end; nothing while there is
    // none, or after one that stopped: a table with rows missing would look
    // whole, where the text report ends without its summary.
    std::optional<std::string> table() const;

  private:
    std::vector<std::string> report_;
    TextReportSink text_{report_};
    std::unique_ptr<CsvReportSink> table_;
    bool complete_ = false;
};

}  // namespace quorvane::window
