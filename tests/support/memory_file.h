#pragma once

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "test_support.h"

namespace quorvane::test {

// The bytes given, as a file opened for reading the way the program opens its
// files: in memory where the system allows, else in a temporary folder.
inline OpenedFile MemoryFile(const std::uint8_t* data, std::size_t size) {
#ifdef _WIN32
    static const TempDir folder;
    static int count = 0;
    const std::string path = folder.path() + "\\memory-" + std::to_string(count++);
    WriteBytes(path, std::vector<std::uint8_t>(data, data + size));
    return OpenIfRegular(path);
#else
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
#endif
}

inline OpenedFile MemoryFile(const std::vector<std::uint8_t>& bytes) {
    return MemoryFile(bytes.data(), bytes.size());
}

}  // namespace quorvane::test
