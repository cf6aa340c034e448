/*
 * Gives the processor time the calling thread has used so far, in the kernel and outside it
 * together, or zero when the system call fails.
 */
#include "platform/thread_time.h"

#include <windows.h>

namespace quorvane {

std::chrono::nanoseconds ThreadProcessorTime() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return {};
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // In steps of 100 ns.
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
}

}  // namespace quorvane
