#pragma once

#include <cstdint>

namespace quorvane {

enum class FileKind : std::uint8_t { Missing, Regular, Directory, Other };

// A last-write time: seconds and nanoseconds since 1970-01-01 00:00:00 UTC.
struct FileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
};

// Which file it is, whatever name it was found by: its device and its number
// there (0 and 0 where the system did not tell). Two names of one file, a
// file system that ignores letter case finding "Setup.exe" as "SETUP.EXE",
// give the same identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    bool known() const { return device != 0 || number != 0; }
    bool operator==(const FileIdentity&) const = default;
};

// What one look at a name tells: links are followed, so a link to a file is a
// file and a dangling link is missing.
struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::int64_t length = 0;
    FileTime lastWrite;
    FileIdentity identity;
};

}  // namespace quorvane
