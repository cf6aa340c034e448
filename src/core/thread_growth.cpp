#include "core/thread_growth.h"

#include "platform/thread_time.h"

namespace quorvane {

ThreadGrowth::Stopwatch::Stopwatch(ThreadGrowth& growth)
    : growth_(growth), worked_(ThreadProcessorTime()) {}

void ThreadGrowth::Stopwatch::start() { started_ = std::chrono::steady_clock::now(); }

void ThreadGrowth::Stopwatch::stop(std::size_t count) {
    const auto took = std::chrono::steady_clock::now() - started_;
    const auto limit = kWaitThatCallsForMoreThreads * static_cast<long>(count);
    if (took <= limit) return;
    // What the thread worked since the last look bounds what this chunk worked.
    const auto worked = ThreadProcessorTime();
    if (took - (worked - worked_) > limit) growth_.waited_.store(true, std::memory_order_relaxed);
    worked_ = worked;
}

}  // namespace quorvane
