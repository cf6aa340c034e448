/*
 * Closes the native handle once only: a move takes it and leaves the source invalid, so the
 * source's destructor closes nothing.
 */
#include "platform/directory_handle.h"

#include "platform/native_handle.h"

namespace quorvane {

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        // The handle held until now would leak if overwritten.
        if (valid()) CloseNativeHandle(native_);
        native_ = std::exchange(other.native_, kInvalid);
        path_ = std::move(other.path_);
        verbatimPath_ = std::move(other.verbatimPath_);
        fileSystem_ = other.fileSystem_;
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle() {
    if (valid()) CloseNativeHandle(native_);
}

}  // namespace quorvane
