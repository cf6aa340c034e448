/*
 * Adds up the seconds and nanoseconds of a clock that stands still while the thread sleeps.
 */
#include "platform/thread_time.h"

#include <time.h>

namespace quorvane {

std::chrono::nanoseconds ThreadProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace quorvane
