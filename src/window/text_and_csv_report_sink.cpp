/*
 * Feeds each event to a text and a CSV renderer in step; summary() unlocks table(), and clear()
 * readies both outputs for another comparison.
 */
#include "window/text_and_csv_report_sink.h"

namespace quorvane::window {

TextAndCsvReportSink::TextAndCsvReportSink() : table_(std::make_unique<CsvReportSink>()) {}

void TextAndCsvReportSink::started(std::uint8_t facts) {
    text_.started(facts);
    table_->started(facts);
}

void TextAndCsvReportSink::difference(const FileDifference& difference) {
    text_.difference(difference);
    table_->difference(difference);
}

void TextAndCsvReportSink::unmatched(Side side, const std::string& name) {
    text_.unmatched(side, name);
    table_->unmatched(side, name);
}

void TextAndCsvReportSink::summary(const ComparisonSummary& summary) {
    text_.summary(summary);
    table_->summary(summary);
    complete_ = true;
}

// text_ was built on report_ and is kept, so the vector is emptied in place; the CSV renderer is
// replaced along with its rows.
void TextAndCsvReportSink::clear() {
    report_.clear();
    table_ = std::make_unique<CsvReportSink>();
    complete_ = false;
}

std::optional<std::string> TextAndCsvReportSink::table() const {
    if (!complete_) return std::nullopt;
    return table_->text();
}

}  // namespace quorvane::window
