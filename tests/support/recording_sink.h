/*
 * Stores copies of the differences, unmatched files and summary that a comparison sends, in order
 * of arrival within each list, for a test to examine afterwards.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/file_difference.h"

namespace quorvane::test {

// Keeps what a comparison finds as it comes, for tests below the renderers.
class RecordingSink : public ComparisonSink {
  public:
    void difference(const FileDifference& difference) override {
        differences.push_back(difference);
    }
    void unmatched(Side side, const std::string& name) override {
        unmatchedFiles.emplace_back(side, name);
    }
    // A later summary replaces the earlier one, while the two lists keep growing.
    void summary(const ComparisonSummary& found) override { summaryFound = found; }

    // A summary alone already makes the sink non-empty.
    bool empty() const { return differences.empty() && unmatchedFiles.empty() && !summaryFound; }

    std::vector<FileDifference> differences;
    std::vector<std::pair<Side, std::string>> unmatchedFiles;
    std::optional<ComparisonSummary> summaryFound;
};

}  // namespace quorvane::test
