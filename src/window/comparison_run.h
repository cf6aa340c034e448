#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/comparison.h"
#include "window/report_sink.h"
#include "window/view.h"

namespace quorvane::window {

// What the progress dialog shows of the comparison under way.
struct ComparisonProgress {
    std::size_t done = 0;
    std::size_t total = 0;
    bool stopping = false;  // Cancel was asked for
    std::string text;       // "比較しています... 5 / 40 ﾌｧｲﾙ"
    int thousandths = 0;    // how far the bar stands, 0 to 1000
};

// How a comparison in the window ended.
struct ComparisonOutcome {
    // What stopped it, rethrown to be shown; none when it ran to its end or
    // was stopped on request (its report then ends with a line that says so).
    std::exception_ptr error;
    bool directoryFailed = false;  // a directory could not be read
    bool nothingCompared = false;  // it failed before it compared a file
    // The width of the report's widest line, measured when the report is
    // whole or stopped on request, or when it failed before its first line.
    std::optional<int> widest;
};

// One comparison at a time, run for the main window on a thread of its own so
// that the window goes on answering: started, stopped on request from its
// first moment on, its progress shown in the view's progress dialog after a
// delay, and its outcome handed back on the view's thread. It holds the
// report the comparison makes, as lines and as the table saved as CSV.
class ComparisonRun {
  public:
    // Called on the view's thread once the comparison is over and its
    // progress dialog has closed.
    using Ended = std::function<void(const ComparisonOutcome&)>;

    // The view gives the thread its work back (post, runAfter), shows the
    // progress dialog and measures the lines (textWidth).
    explicit ComparisonRun(MainView& view);
    // A comparison under way is stopped and waited for; nothing it posted
    // runs afterwards.
    ~ComparisonRun();
    ComparisonRun(const ComparisonRun&) = delete;
    ComparisonRun& operator=(const ComparisonRun&) = delete;

    // Empties the report and compares sides on a thread of its own. The data
    // file's records, when they stand in for A, must stay as they are until
    // ended runs. Nothing happens while a comparison runs.
    void start(const ComparedSides& sides, Ended ended);
    // Asks the comparison under way to stop, even before it has begun: it
    // ends with the blocks found so far and a line that says where it
    // stopped.
    void stop();
    bool running() const { return running_; }
    ComparisonProgress progress() const;
    // How long a comparison runs before its progress dialog shows.
    void setProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }

    // The report of the last comparison, as lines; they fill while it runs.
    const std::vector<std::string>& lines() const { return comparison_.resultLines; }
    // Its table, of a comparison that ran to its end (ReportSink::table).
    std::optional<std::string> table() const { return report_.table(); }
    // The files of the last comparison that could not be read.
    const std::vector<UnreadableFile>& unreadableFiles() const {
        return comparison_.unreadableFiles;
    }
    // Empties the report, lines and table.
    void clearReport();

    // The comparison itself (its settings; tests give it other sinks).
    Comparison& comparison() { return comparison_; }
    const Comparison& comparison() const { return comparison_; }

  private:
    void work(ComparedSides sides);
    void finish();
    void showProgressAfterDelay(unsigned run);
    void tickProgress(unsigned run);
    // Work for the view's thread, dropped when this run has gone meanwhile.
    std::function<void()> whileAlive(std::function<void()> work);

    MainView& view_;
    Comparison comparison_;
    ReportSink report_{comparison_.resultLines};
    std::chrono::milliseconds progressDelay_{500};
    Ended ended_;

    bool running_ = false;
    bool progressShown_ = false;
    unsigned runNumber_ = 0;
    std::atomic<bool> stopWanted_{false};
    std::thread worker_;
    // Left by the worker, read once it has been joined.
    ComparisonOutcome outcome_;

    std::shared_ptr<ComparisonRun*> self_;
};

}  // namespace quorvane::window
