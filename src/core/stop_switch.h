#pragma once

#include <mutex>
#include <stop_token>

namespace quorvane {

// A request, from any thread, to stop the comparison under way. A request
// made while none is under way is dropped, so that a late Cancel cannot stop
// the comparison after: each comparison has a stop source of its own.
class StopSwitch {
  public:
    void request() {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (running_) source_.request_stop();
    }
    // On the thread of the comparison under way.
    std::stop_token token() const { return source_.get_token(); }
    bool requested() const { return source_.stop_requested(); }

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
    // Only the comparison's own thread replaces the source; request reads it
    // under the mutex.
    void set(bool running) {
        const std::lock_guard<std::mutex> hold(mutex_);
        running_ = running;
        source_ = std::stop_source();
    }

    std::mutex mutex_;
    bool running_ = false;
    std::stop_source source_;
};

}  // namespace quorvane
