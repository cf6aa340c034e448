#pragma once

#include <string>
#include <vector>

#include "cli/progress.h"
#include "platform/standard_streams.h"

namespace quorvane::cli {

inline constexpr int kExitSame = 0;
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitError = 2;

// What one run of the tool writes: its standard output, the progress shown on
// a terminal, and the report of a comparison under way, so that main can show
// what a stopped comparison had found.
class Session {
  public:
    StandardOutput& output() { return output_; }
    TerminalProgress& progress() { return progress_; }

    // The report of the comparison under way, which renders into it; kept
    // here, so that what a stopped comparison found can still be shown.
    std::vector<std::string>& report() { return report_; }
    // Clears the progress line, then writes the report's lines, each ended by
    // a line feed, and forgets them.
    void showReport();

    // An error message on standard error, after the progress line is cleared.
    void printError(const std::string& message);

  private:
    StandardOutput output_;
    TerminalProgress progress_;
    std::vector<std::string> report_;
};

}  // namespace quorvane::cli
