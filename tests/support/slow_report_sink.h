#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "core/file_difference.h"

namespace quorvane::test {

// Passes what a comparison finds on to the window's own sink, taking its time
// over each differing file on the comparison's thread, as a slow share would:
// a comparison long enough for its progress, Cancel and Esc to be seen.
class SlowReportSink : public ComparisonSink {
  public:
    explicit SlowReportSink(ComparisonSink& next) : next_(next) {}
    void difference(const FileDifference& difference) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        next_.difference(difference);
    }
    void unmatched(Side side, const std::string& name) override { next_.unmatched(side, name); }
    void summary(const ComparisonSummary& summary) override { next_.summary(summary); }

  private:
    ComparisonSink& next_;
};

}  // namespace quorvane::test
