/*
 * Hands every event to both renderers, lines first; summary() is what unlocks table(), and clear()
 * locks it again.
 */
#include "window/report_sink.h"

namespace quorvane::window {

ReportSink::ReportSink(std::vector<std::string>& lines)
    : lines_(lines), table_(std::make_unique<CsvReportSink>()) {}

void ReportSink::difference(const FileDifference& difference) {
    lines_.difference(difference);
    table_->difference(difference);
}

void ReportSink::unmatched(Side side, const std::string& name) {
    lines_.unmatched(side, name);
    table_->unmatched(side, name);
}

void ReportSink::summary(const ComparisonSummary& summary) {
    lines_.summary(summary);
    table_->summary(summary);
    complete_ = true;
}

// The caller's lines stay untouched here. Without this call, complete_ would still be set from the
// previous comparison while the next one runs.
void ReportSink::clear() {
    table_ = std::make_unique<CsvReportSink>();
    complete_ = false;
}

std::optional<std::string> ReportSink::table() const {
    if (!complete_) return std::nullopt;
    return table_->text();
}

}  // namespace quorvane::window
