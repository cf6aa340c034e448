/*
 * Closes the native handle a FileHandle owns when it is assigned over or destroyed.
 */
#include "platform/file_handle.h"

#include "platform/native_handle.h"

namespace quorvane {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (valid()) CloseNativeHandle(native_);
        // Leaves other invalid, so its destructor closes nothing.
        native_ = std::exchange(other.native_, kInvalid);
        readAhead_ = std::move(other.readAhead_);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (valid()) CloseNativeHandle(native_);
}

}  // namespace quorvane
