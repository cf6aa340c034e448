#pragma once

#include <atomic>
#include <mutex>

namespace quorvane {

// A request, from any thread, to stop the comparison under way. A request
// made while none is under way is dropped, so that a late Cancel cannot stop
// the comparison after.
class StopSwitch {
  public:
    void request() {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (running_) requested_ = true;
    }
    const std::atomic<bool>& requested() const { return requested_; }

    // Marks a comparison as under way for its lifetime.
    class Running {
      public:
        explicit Running(StopSwitch& stop) : stop_(stop) { stop_.set(true); }
        ~Running() { stop_.set(false); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        StopSwitch& stop_;
    };

  private:
    void set(bool running) {
        const std::lock_guard<std::mutex> hold(mutex_);
        running_ = running;
        requested_ = false;
    }

    std::mutex mutex_;
    bool running_ = false;
    std::atomic<bool> requested_{false};
};

}  // namespace quorvane
