#include "platform/directory_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/stat_status.h"

namespace quorvane {
namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

}  // namespace

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        if (valid()) close(Fd(native_));
        native_ = std::exchange(other.native_, kInvalid);
        path_ = std::move(other.path_);
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle() {
    if (valid()) close(Fd(native_));
}

DirectoryHandle DirectoryHandle::Open(const std::string& path, int access, SystemError& error) {
    const int fd = open(path.c_str(), access | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError::Last();
        return {};
    }
    return DirectoryHandle(fd, path);
}

DirectoryHandle DirectoryHandle::OpenForListing(const std::string& path, SystemError& error) {
    return Open(path, O_RDONLY, error);
}

DirectoryHandle DirectoryHandle::OpenForLookup(const std::string& path, SystemError& error) {
    // A path descriptor needs no read permission: names are looked up in it,
    // which needs the permission to enter it, checked at each lookup.
    return Open(path, O_PATH, error);
}

SystemError DirectoryHandle::checkEnterable() const {
    if (!valid()) return {};
    // Looking up "." inside needs the same permission as any other name.
    struct stat st {};
    if (fstatat(Fd(native_), ".", &st, 0) != 0) return SystemError::Last();
    return {};
}

OpenedFile DirectoryHandle::openListed(const char* name) const {
    OpenedFile file;
    if (!valid()) return file;
    file.handle = FileHandle(openat(Fd(native_), name, posix::kReadFlags));
    struct stat st {};
    if (file.handle.valid() && fstat(static_cast<int>(file.handle.native()), &st) == 0) {
        file.status = posix::StatusOf(st);
        if (file.status.kind != FileKind::Regular) file.handle = FileHandle();
        return file;
    }
    file.handle = FileHandle();
    // Not opened (no permission to read it, or gone): its status from the name.
    if (fstatat(Fd(native_), name, &st, 0) == 0)
        file.status = posix::StatusOf(st);
    else if (!posix::MeansNoSuchFile(errno))
        file.error = SystemError::Last();
    return file;
}

OpenedFile DirectoryHandle::openIfRegular(const char* name) const {
    OpenedFile file;
    if (!valid()) return file;
    struct stat st {};
    if (fstatat(Fd(native_), name, &st, 0) != 0) {
        if (!posix::MeansNoSuchFile(errno)) file.error = SystemError::Last();
        return file;
    }
    file.status = posix::StatusOf(st);
    if (file.status.kind == FileKind::Regular)
        file.handle = FileHandle(openat(Fd(native_), name, posix::kReadFlags));
    return file;
}

}  // namespace quorvane
