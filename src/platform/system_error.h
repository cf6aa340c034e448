#pragma once

#include <string>

namespace quorvane {

// What the system said when an operation failed: its error number and the
// reason in words. The default value means that nothing failed.
class SystemError {
  public:
    SystemError() = default;
    explicit SystemError(int code) : code_(code) {}

    // The calling thread's last error.
    static SystemError Last();
    // A name that exists but is no regular file (a FIFO, a device, a socket),
    // where a file was needed; the system has no error number of its own for it.
    static SystemError NotARegularFile() { return SystemError(kNotARegularFile); }
    // A directory where a file was needed.
    static SystemError IsADirectory();

    explicit operator bool() const { return code_ != 0; }
    // Whether the system ran short of descriptors (handles) or memory: never
    // a fact about the file at hand, so no run may go on as if it were.
    bool isShortage() const;
    int code() const { return code_; }
    // The system's own words, such as "No such file or directory"; nothing
    // when nothing failed.
    std::string reason() const;

  private:
    static constexpr int kNotARegularFile = -1;
    int code_ = 0;
};

}  // namespace quorvane
