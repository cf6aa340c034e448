#include "platform/open_file_limit.h"

namespace quorvane {

// Windows sets no limit of its own on a process's handles below the
// sixteen million its handle tables hold.
std::uint64_t OpenFileLimit() { return std::uint64_t{1} << 24; }

void RaiseOpenFileLimit() {}

}  // namespace quorvane
