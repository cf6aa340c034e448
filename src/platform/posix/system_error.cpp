#include "platform/system_error.h"

#include <cerrno>
#include <system_error>

namespace quorvane {

SystemError SystemError::Last() { return SystemError(errno); }
SystemError SystemError::IsADirectory() { return SystemError(EISDIR); }

std::string SystemError::reason() const {
    if (code_ == kNotARegularFile) return "Not a regular file";
    return std::generic_category().message(code_);
}

}  // namespace quorvane
