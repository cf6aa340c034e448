#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace quorvane::cli {

TerminalProgress::TerminalProgress() : enabled_(isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() {
    if (shown_) std::fputs("\r\x1b[K", stderr);
}

void TerminalProgress::update(std::size_t done, std::size_t total) {
    if (!enabled_) return;
    std::fprintf(stderr, "\r%zu / %zu", done, total);
    std::fflush(stderr);
    shown_ = true;
}

}  // namespace quorvane::cli
