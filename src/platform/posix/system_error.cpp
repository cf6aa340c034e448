/*
 * Keeps errno as a value that can be tested and put into words later.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <system_error>

namespace quorvane {

SystemError SystemError::Last() { return SystemError(errno); }
SystemError SystemError::IsADirectory() { return SystemError(EISDIR); }

bool SystemError::isShortage() const {
    return code_ == EMFILE || code_ == ENFILE || code_ == ENOMEM || code_ == ENOBUFS;
}

std::string SystemError::reason() const {
    if (code_ == 0) return {};
    // Answered before the generic category, which has words for errno values only.
    if (code_ == kNotARegularFile) return "Not a regular file";
    return std::generic_category().message(code_);
}

}  // namespace quorvane
