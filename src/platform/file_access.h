#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

namespace quorvane {

// Owns one file descriptor.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

enum class FileKind : std::uint8_t { Missing, Regular, Directory, Other };

// What one stat of a name tells: links are followed, so a link to a file is a
// file and a dangling link is missing.
struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::int64_t length = 0;
    struct timespec lastWrite {};
};

FileStatus StatusOf(const struct stat& st);

// dirfd may be AT_FDCWD, for a name that is a path; a negative dirfd other than
// that finds nothing.
FileStatus StatAt(int dirfd, const char* name);

// Opens a directory for use as the base of the *At calls; invalid on failure.
UniqueFd OpenDirectory(const std::string& path);

// A file opened for reading, with its status. fd is invalid when the file could
// not be opened for reading; status then comes from the name.
struct OpenedFile {
    UniqueFd fd;
    FileStatus status;
};

// For a name that was listed as a file: opens it and takes its status from the
// open file. Opening never blocks, even if a FIFO has taken the file's place.
OpenedFile OpenListedFileAt(int dirfd, const char* name);

// For a name that may be anything: its status first, and only a regular file
// is opened, so that no device or FIFO is ever opened by mistake.
OpenedFile OpenIfRegularAt(int dirfd, const char* name);

}  // namespace quorvane
