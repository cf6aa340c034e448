#pragma once

#include <cstdint>

namespace quorvane {

// Closes what the system gave for an open file or directory: a descriptor on
// Linux, a HANDLE on Windows.
void CloseNativeHandle(std::intptr_t native);

}  // namespace quorvane
