/*
 * Runs a comparison on a worker thread and brings its result back to the view's thread. start()
 * resets the state and launches work(), which fills the report, leaves an outcome and posts
 * finish(); that joins the thread, closes the progress dialog and calls the ended callback.
 * Meanwhile a delayed callback opens the progress dialog and then re-arms itself to refresh it.
 * Work handed to the view is wrapped by whileAlive(), and the delayed steps also carry a run
 * number so that they cannot act on a later run.
 */
#include "window/comparison_run.h"

#include <algorithm>

#include "core/errors.h"

namespace quorvane::window {
namespace {

// How often the progress dialog shows the counters again.
constexpr std::chrono::milliseconds kProgressEvery{50};

}  // namespace

// self_ is only a sign of life: callbacks hold weak references to it, which expire when the
// destructor lets it go.
ComparisonRun::ComparisonRun(MainView& view)
    : view_(view), self_(std::make_shared<ComparisonRun*>(this)) {
    // A stop asked for before the comparison could hear it is passed on at
    // its first report of progress, on its own thread.
    comparison_.setProgress([this](std::size_t, std::size_t) {
        if (stopWanted_) comparison_.requestStop();
    });
    comparison_.setSink(&report_);
}

ComparisonRun::~ComparisonRun() {
    self_.reset();
    // The thread stays joinable until finish() has run, even if its work is done, and destroying a
    // joinable std::thread ends the program.
    if (worker_.joinable()) {
        stopWanted_ = true;
        comparison_.requestStop();
        worker_.join();
    }
}

std::function<void()> ComparisonRun::whileAlive(std::function<void()> work) {
    return [alive = std::weak_ptr<ComparisonRun*>(self_), work = std::move(work)] {
        // The lock is a test and does not keep the object alive, so the work must run on the
        // thread that destroys this object.
        if (alive.lock()) work();
    };
}

void ComparisonRun::clearReport() {
    comparison_.resultLines.clear();
    report_.clear();
}

void ComparisonRun::start(const ComparedSides& sides, Ended ended) {
    if (running_) return;
    comparison_.clear();
    report_.clear();
    running_ = true;
    progressShown_ = false;
    stopWanted_ = false;
    outcome_ = {};
    ended_ = std::move(ended);
    // The number tells an old timer from a new one. If run 1 ends early and run 2 starts at 300
    // ms, run 1's 500 ms timer would otherwise open the dialog only 200 ms into run 2.
    const unsigned run = ++runNumber_;
    worker_ = std::thread(&ComparisonRun::work, this, sides);
    showProgressAfterDelay(run);
}

void ComparisonRun::work(ComparedSides sides) {
    ComparisonOutcome outcome;
    bool measure = true;
    // Every exception is caught here, since one leaving the thread's function would end the
    // program.
    try {
        comparison_.compare(sides);
    } catch (const ComparisonStopped& stopped) {
        // The blocks found so far stay, and the last line says where it stopped.
        comparison_.resultLines.push_back(std::string(stopped.what()) + " (" +
                                          std::to_string(comparison_.counters().done) + " / " +
                                          std::to_string(comparison_.counters().total) + " ﾌｧｲﾙ)");
    } catch (const UnopenedSideError&) {
        outcome.error = std::current_exception();
        outcome.directoryFailed = true;
        outcome.nothingCompared = true;
    } catch (const DirectoryError&) {
        outcome.error = std::current_exception();
        outcome.directoryFailed = true;
        // widest then stays unset, which differs from the 0 measured for an empty report.
        measure = false;
    } catch (...) {
        outcome.error = std::current_exception();
        measure = false;
    }
    // Measured here, off the view's thread: a report may have a million lines.
    if (measure) {
        int widest = 0;
        for (const std::string& line : comparison_.resultLines)
            widest = std::max(widest, view_.textWidth(line));
        outcome.widest = widest;
    }
    // The outcome is stored before finish() is posted, and finish() joins the thread before
    // reading it, so it needs no lock.
    outcome_ = std::move(outcome);
    view_.post(whileAlive([this] { finish(); }));
}

void ComparisonRun::finish() {
    if (!running_) return;
    worker_.join();
    running_ = false;
    const ComparisonOutcome outcome = std::move(outcome_);
    if (progressShown_) {
        progressShown_ = false;
        view_.closeProgress();
    }
    // The callback is moved out and running_ is already false, so it may call start() again, which
    // stores a new ended_.
    const Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(outcome);
}

ComparisonProgress ComparisonRun::progress() const {
    ComparisonProgress progress;
    progress.done = comparison_.counters().done;
    progress.total = comparison_.counters().total;
    progress.stopping = stopWanted_;
    const std::string counts =
        std::to_string(progress.done) + " / " + std::to_string(progress.total) + " ﾌｧｲﾙ";
    progress.text = (progress.stopping ? "中止しています... " : "比較しています... ") + counts;
    // A total of 0 leaves the bar at 0 and avoids a division by zero. Multiplying first keeps the
    // fraction: 5 of 40 gives 5000 / 40 = 125, where 5 / 40 alone would be 0. The cap holds the
    // result to 1000.
    if (progress.total > 0)
        progress.thousandths =
            static_cast<int>(std::min(progress.done, progress.total) * 1000 / progress.total);
    return progress;
}

void ComparisonRun::showProgressAfterDelay(unsigned run) {
    view_.runAfter(progressDelay_, whileAlive([this, run] {
                       if (!running_ || run != runNumber_ || progressShown_) return;
                       progressShown_ = true;
                       view_.showProgress();
                       tickProgress(run);
                   }));
}

void ComparisonRun::tickProgress(unsigned run) {
    view_.runAfter(kProgressEvery, whileAlive([this, run] {
                       // Each tick schedules the next, so the chain ends at the first one that
                       // finds its run over or replaced.
                       if (!running_ || run != runNumber_ || !progressShown_) return;
                       view_.progressChanged();
                       tickProgress(run);
                   }));
}

void ComparisonRun::stop() {
    if (!running_ || stopWanted_) return;
    stopWanted_ = true;
    comparison_.requestStop();
    // Shows the stopping text at once instead of at the next tick.
    if (progressShown_) view_.progressChanged();
}

}  // namespace quorvane::window
