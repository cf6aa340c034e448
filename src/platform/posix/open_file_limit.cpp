#include "platform/open_file_limit.h"

#include <sys/resource.h>

#include <limits>

namespace quorvane {

std::uint64_t OpenFileLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return limit.rlim_cur;
}

void RaiseOpenFileLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0 || limit.rlim_max != RLIM_INFINITY) return;
    // No process may hold more than the kernel's own bound (fs.nr_open),
    // which is a million unless raised.
    limit.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace quorvane
