/*
 * Gathers bytes until 65536 are pending, then hands them to passOn; once an error is kept, nothing
 * more is passed on or closed.
 */
#include "platform/standard_streams.h"

namespace quorvane {

void StandardOutput::write(std::string_view bytes) {
    if (error_ || bytes.empty()) return;
    // Set before any byte goes out, since close reports its own failure by it.
    wroteAnything_ = true;
    pending_.append(bytes);
    if (pending_.size() >= kPassOnAt) flush();
}

void StandardOutput::flush() {
    if (error_ || pending_.empty()) return;
    error_ = passOn(pending_, false);
}

SystemError StandardOutput::finish() {
    if (!error_ && !pending_.empty()) error_ = passOn(pending_, true);
    if (!error_) error_ = close(wroteAnything_);
    return error_;
}

}  // namespace quorvane
