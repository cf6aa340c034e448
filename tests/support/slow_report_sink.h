#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/report_lines.h"

namespace quorvane::test {

// Renders the report as the window does, taking its time over each differing
// file on the comparison's thread, as a slow share would: a comparison long
// enough for its progress, Cancel and Esc to be seen. It can also hold the
// comparison at a differing file until the test lets it go on, so that a
// test acts while the comparison surely runs, however loaded the machine.
class SlowReportSink : public ComparisonSink {
  public:
    explicit SlowReportSink(std::vector<std::string>& lines) : lines_(lines) {}
    // Lets a comparison held here go on, so that none is left waiting.
    ~SlowReportSink() override { release(); }

    // The comparison waits at the differing file of that number (from 1)
    // until release().
    void holdAt(std::size_t difference) {
        const std::lock_guard<std::mutex> lock(mutex_);
        holdAt_ = difference;
    }
    // Whether the comparison waits here now.
    bool holding() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return holding_;
    }
    void release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        holdAt_ = 0;
        changed_.notify_all();
    }

    void difference(const FileDifference& difference) override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++differences_;
            if (holdAt_ != 0 && differences_ == holdAt_) {
                holding_ = true;
                changed_.wait(lock, [this] { return holdAt_ == 0; });
                holding_ = false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines_.difference(difference);
    }
    void unmatched(Side side, const std::string& name) override { lines_.unmatched(side, name); }
    void summary(const ComparisonSummary& summary) override { lines_.summary(summary); }

  private:
    ReportLinesSink lines_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t holdAt_ = 0;
    std::size_t differences_ = 0;
    bool holding_ = false;
};

}  // namespace quorvane::test
