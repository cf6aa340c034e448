#include "core/thread_growth.h"

#include "platform/thread_time.h"

namespace quorvane {

void ThreadGrowth::Stopwatch::start() {
    started_ = std::chrono::steady_clock::now();
    if (timingWork_) worked_ = ThreadProcessorTime();
}

void ThreadGrowth::Stopwatch::stop(std::size_t count) {
    const auto took = std::chrono::steady_clock::now() - started_;
    const auto limit = kWaitThatCallsForMoreThreads * static_cast<long>(count);
    if (took <= limit) {
        timingWork_ = false;
        return;
    }
    // Long, but perhaps only working or taking turns: the next ones tell.
    if (!timingWork_) {
        timingWork_ = true;
        return;
    }
    if (took - (ThreadProcessorTime() - worked_) > limit)
        growth_.waited_.store(true, std::memory_order_relaxed);
}

}  // namespace quorvane
