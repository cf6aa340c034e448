#pragma once

#include <cstdint>

namespace quorvane {

enum class FileKind : std::uint8_t { Missing, Regular, Directory, Other };

// A last-write time: seconds and nanoseconds since 1970-01-01 00:00:00 UTC.
struct FileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
};

// What one look at a name tells: links are followed, so a link to a file is a
// file and a dangling link is missing.
struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::int64_t length = 0;
    FileTime lastWrite;
};

}  // namespace quorvane
