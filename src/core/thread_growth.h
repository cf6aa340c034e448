#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>

namespace quorvane {

// When a pipeline adds threads: it starts with a few and, each time a chunk
// kept its thread waiting much longer than it worked, doubles them up to the
// most. A cold disk or a share answers one thread's requests a round at a
// time, while on a warm cache more threads than cores only take turns.
class ThreadGrowth {
  public:
    // A few microseconds an item are the turns taken with other threads; a
    // tenth of a millisecond is a disk or a share.
    static constexpr std::chrono::microseconds kWaitThatCallsForMoreThreads{100};

    ThreadGrowth(unsigned most, unsigned first) : most_(most), first_(std::min(first, most)) {}

    unsigned first() const { return first_; }
    // How many threads to add to those running now: none until a chunk waited
    // since the last call.
    unsigned more(std::size_t running) {
        if (!waited_.exchange(false, std::memory_order_relaxed) || refused_ || running >= most_)
            return 0;
        return static_cast<unsigned>(std::min<std::size_t>(running, most_ - running));
    }
    // The system refuses more threads: none are asked for again.
    void refused() { refused_ = true; }

    // Times the chunks of one worker thread; made on that thread.
    class Stopwatch {
      public:
        explicit Stopwatch(ThreadGrowth& growth);
        void start();
        // Notes whether the chunk of count items examined since start kept
        // the thread waiting. The thread's processor time costs a system
        // call: it is asked only when a chunk took long.
        void stop(std::size_t count);

      private:
        ThreadGrowth& growth_;
        std::chrono::steady_clock::time_point started_;
        std::chrono::nanoseconds worked_;  // the thread's processor time at the last look
    };

  private:
    unsigned most_;
    unsigned first_;
    bool refused_ = false;
    std::atomic<bool> waited_{false};
};

}  // namespace quorvane
