#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_difference.h"

namespace quorvane {

// The report as a table, for spreadsheets and scripts: CSV as RFC 4180 has it,
// in UTF-8 with a byte-order mark (by which Excel, opening the file with a
// double click, reads it as UTF-8 on a Japanese Windows too) and CR LF line
// ends. A header row, then a row for each differing file, in report order:
//   name, original_filename_b, company_name_b,
//   time_a, size_a, product_version_a, file_version_a,
//   time_b, size_b, product_version_b, file_version_b,
//   differing (the facts that differ, by their names, separated by blanks;
//   empty for a pair found the same, listed when asked for),
//   only_in (empty)
// where the contents are compared, sha256_a after file_version_a and sha256_b
// after file_version_b (empty where they were not read);
// then, when they were asked for, a row for each file that only A (or the
// data file) holds and one for each that only B holds: its name, and "a" or
// "b" under only_in. Each name and value is mended as in a report line
// (WithoutControlCharacters), and a byte that is part of no UTF-8 character
// is written as U+FFFD, so that the file is UTF-8 throughout. A text that
// begins with =, +, - or @ (other than a negative number) is written after an
// apostrophe, so that a spreadsheet shows it and does not take it for a formula.
class CsvReportSink : public ComparisonSink {
  public:
    CsvReportSink();
    // Where the contents are compared, the table gains their columns.
    void started(std::uint8_t facts) override;
    void difference(const FileDifference& difference) override;
    void same(const FileDifference& pair) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;

    // The table, byte-order mark first. Rows of files that only one side
    // holds come once the summary has been reported.
    std::string text() const;
    // The names of the rows in which some name or value was not UTF-8, as
    // the table shows them, in row order.
    const std::vector<std::string>& mendedRows() const { return mendedRows_; }

  private:
    void addRow(const std::vector<std::string_view>& fields);
    void addHeader();

    bool contents_ = false;
    std::string table_;
    std::vector<std::string> onlyInA_;
    std::vector<std::string> onlyInB_;
    std::vector<std::string> mendedRows_;
};

inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quorvane
