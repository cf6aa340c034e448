#pragma once

#include <chrono>

namespace quorvane {

// The processor time the calling thread has used so far.
std::chrono::nanoseconds ThreadProcessorTime();

}  // namespace quorvane
