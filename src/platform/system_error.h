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

    explicit operator bool() const { return code_ != 0; }
    int code() const { return code_; }
    // The system's own words, such as "No such file or directory".
    std::string reason() const;

  private:
    int code_ = 0;
};

}  // namespace quorvane
