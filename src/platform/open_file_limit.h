#pragma once

#include <cstdint>

namespace quorvane {

// How many descriptors (on Windows, handles) the process may hold open at
// once: the limit in force now.
std::uint64_t OpenFileLimit();

// Raises the process's own limit on open descriptors to the most the system
// grants it, as many tools do at start-up, so that a wide or deep comparison
// does not meet a small default. Each program calls it once as it starts.
void RaiseOpenFileLimit();

}  // namespace quorvane
