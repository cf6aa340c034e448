/*
 * Rewrites one counter line in place on standard error and wipes it on request, remembering
 * whether one is showing.
 */
#include "cli/progress.h"

#include <string>

#include "platform/standard_streams.h"

namespace quorvane::cli {

TerminalProgress::TerminalProgress() : enabled_(StandardErrorIsTerminal()) {}

void TerminalProgress::update(std::size_t done, std::size_t total) {
    if (!enabled_) return;
    WriteToStandardError("\r" + std::to_string(done) + " / " + std::to_string(total));
    shown_ = true;
}

void TerminalProgress::clear() {
    if (!shown_) return;
    // Returns to the first column, then erases to the line's end.
    WriteToStandardError("\r\x1b[K");
    shown_ = false;
}

}  // namespace quorvane::cli
