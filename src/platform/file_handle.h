#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_status.h"
#include "platform/system_error.h"

namespace quorvane {

// One file open for reading; closed when the handle goes.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(std::intptr_t native) : native_(native) {}
    FileHandle(FileHandle&& other) noexcept
        : native_(std::exchange(other.native_, kInvalid)),
          readAhead_(std::move(other.readAhead_)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool valid() const { return native_ != kInvalid; }
    std::intptr_t native() const { return native_; }

    // Exactly length bytes from offset; false on an error or when the file
    // ends first (it may have shrunk since it was measured).
    bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
        if (offset <= readAhead_.size() && length <= readAhead_.size() - offset) {
            std::copy_n(readAhead_.data() + offset, length, out);
            return true;
        }
        return readFromSystem(offset, length, out);
    }
    // The file's first bytes, read already along with other files' (all of
    // them, or as many as a read of kReadAheadBytes gave); reads within them
    // are served from memory.
    void setReadAhead(std::vector<std::uint8_t> bytes) { readAhead_ = std::move(bytes); }
    // Gives up the native handle without closing it, for a caller that closes
    // many at once.
    std::intptr_t release() {
        readAhead_.clear();
        return std::exchange(native_, kInvalid);
    }
    // The next bytes from where the last read ended, up to length: how many
    // were read (0 at the end), or nothing on an error, which is then in error.
    std::optional<std::size_t> read(char* out, std::size_t length, SystemError& error) const;
    // Up to length bytes from offset, wherever the last read ended: how many
    // were read (0 at the end of the file), or nothing on an error, which is
    // then in error.
    std::optional<std::size_t> readSomeAt(std::uint64_t offset, std::uint8_t* out,
                                          std::size_t length, SystemError& error) const;
    // The file's status as the open file tells it now (its length and last
    // write, however it is named by then); nothing on an error, which is then
    // in error.
    std::optional<FileStatus> statusNow(SystemError& error) const;

  private:
    bool readFromSystem(std::uint64_t offset, std::size_t length, std::uint8_t* out) const;

    static constexpr std::intptr_t kInvalid = -1;
    std::intptr_t native_ = kInvalid;
    std::vector<std::uint8_t> readAhead_;
};

// How much of a file is read ahead when many files are opened at once: the
// start of a PE file, with its headers and section table, which is what the
// version reader reads first.
inline constexpr std::size_t kReadAheadBytes = 1024;

// A file looked up and, where it could be, opened for reading. The handle is
// invalid when the file is no regular file or could not be opened; status
// then comes from the name. error is set, with kind Missing, when the lookup
// failed for another reason than that there is no such file; openError, when
// a regular file was found but could not be opened.
struct OpenedFile {
    FileHandle handle;
    FileStatus status;
    SystemError error;
    SystemError openError;
};

// For a path that may name anything: its status first, and only a regular
// file is opened, so that no device or FIFO is ever opened by mistake. Where
// the path names no regular file, whyNotRegular (when given) receives what
// CheckRegularFile would say, from the same look.
OpenedFile OpenIfRegular(const std::string& path, SystemError* whyNotRegular = nullptr);

// The same for a name listed in a directory, or recorded in a data file: the
// name as it stands, "sub/name" too, never rewritten by the system (on
// Windows a trailing dot or blank stays, and "aux.txt" or "CON" names a file,
// not a device); the directory's path as the system reads it.
OpenedFile OpenIfRegularIn(const std::string& directory, std::string_view name,
                           SystemError* whyNotRegular = nullptr);

// Whether path names a regular file (a link to one counts): nothing when it
// does, else the system's reason (no such file, a directory, another kind).
SystemError CheckRegularFile(const std::string& path);

// Opens a path for reading it through, however it is named; an error when it
// is no regular file or cannot be opened.
FileHandle OpenRegularFileForReading(const std::string& path, SystemError& error);

}  // namespace quorvane
