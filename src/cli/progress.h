#pragma once

#include <cstddef>

namespace quorvane::cli {

// Shows "done / total" on standard error while it is a terminal; the line is
// cleared before anything else is written there or on the same terminal.
class TerminalProgress {
  public:
    TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool enabled() const { return enabled_; }
    void update(std::size_t done, std::size_t total);
    void clear();

  private:
    bool enabled_;
    bool shown_ = false;
};

}  // namespace quorvane::cli
