#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_handle.h"

namespace quorvane::test {

// The bytes given, as a file that lives only in memory, opened for reading
// the way the program opens its files.
inline OpenedFile MemoryFile(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("quorvane-test", MFD_CLOEXEC);
    if (fd < 0) return {};
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    OpenedFile file = OpenIfRegular("/proc/self/fd/" + std::to_string(fd));
    close(fd);
    return file;
}

inline OpenedFile MemoryFile(const std::vector<std::uint8_t>& bytes) {
    return MemoryFile(bytes.data(), bytes.size());
}

}  // namespace quorvane::test
