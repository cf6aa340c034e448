#pragma once

#include <chrono>
#include <exception>
#include <functional>

#include "core/comparison_core.h"

class QWidget;

namespace quorvane::ui {

// How work run in the background ended.
struct BackgroundEnding {
    bool stopped = false;      // it ended with ComparisonStopped, after Cancel
    std::exception_ptr error;  // any other error it threw, to be shown as ever
};

// Runs work (a comparison) on a thread of its own and returns when it has
// ended, while the window's thread goes on painting and running its timers.
// Input waits meanwhile, as it did when the window did the work itself; once
// the work has lasted delay, a modal ComparisonProgressDialog shows the
// counters, and its Cancel calls requestStop.
BackgroundEnding RunInBackground(QWidget* parent, const ComparisonCounters& counters,
                                 const std::function<void()>& requestStop,
                                 const std::function<void()>& work,
                                 std::chrono::milliseconds delay = std::chrono::milliseconds(500));

}  // namespace quorvane::ui
