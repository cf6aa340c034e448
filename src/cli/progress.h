#pragma once

#include <cstddef>

namespace quorvane::cli {

// Shows "done / total" on standard error while it is a terminal, and clears the
// line when destroyed.
class TerminalProgress {
  public:
    TerminalProgress();
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool enabled() const { return enabled_; }
    void update(std::size_t done, std::size_t total);

  private:
    bool enabled_;
    bool shown_ = false;
};

}  // namespace quorvane::cli
