/*
 * Looks up and opens names relative to a directory descriptor, with UniqueFd closing what was
 * opened. OpenListedFileAt opens first and asks the open file for its status, which spares a
 * second lookup when that works; OpenIfRegularAt looks first and opens only what it found to be
 * regular.
 */
#include "platform/file_access.h"

#include <fcntl.h>
#include <unistd.h>

namespace quorvane {
namespace {

// O_NONBLOCK lets the open of a FIFO without a writer return at once; O_NOCTTY keeps a terminal
// from becoming the process's controlling one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

UniqueFd OpenForReadingAt(int dirfd, const char* name) {
    // AT_FDCWD is itself negative, so the sign alone cannot tell a bad descriptor.
    if (dirfd < 0 && dirfd != AT_FDCWD) return UniqueFd();
    return UniqueFd(openat(dirfd, name, kReadFlags));
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) close(fd_);
}

FileStatus StatusOf(const struct stat& st) {
    FileStatus status;
    if (S_ISREG(st.st_mode))
        status.kind = FileKind::Regular;
    else if (S_ISDIR(st.st_mode))
        status.kind = FileKind::Directory;
    else
        status.kind = FileKind::Other;
    status.length = static_cast<std::int64_t>(st.st_size);
    status.lastWrite = st.st_mtim;
    return status;
}

FileStatus StatAt(int dirfd, const char* name) {
    if (dirfd < 0 && dirfd != AT_FDCWD) return {};
    struct stat st {};
    // Every failure, a denied search as well as an absent name, gives the default status: Missing.
    if (fstatat(dirfd, name, &st, 0) != 0) return {};
    return StatusOf(st);
}

UniqueFd OpenDirectory(const std::string& path) {
    return UniqueFd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

OpenedFile OpenListedFileAt(int dirfd, const char* name) {
    OpenedFile file;
    file.fd = OpenForReadingAt(dirfd, name);
    struct stat st {};
    if (file.fd.valid() && fstat(file.fd.get(), &st) == 0) {
        file.status = StatusOf(st);
        // A directory can be opened read-only too, so success alone does not prove a regular file;
        // the status is kept.
        if (file.status.kind != FileKind::Regular) file.fd = UniqueFd();
    } else {
        file.fd = UniqueFd();
        file.status = StatAt(dirfd, name);
    }
    return file;
}

OpenedFile OpenIfRegularAt(int dirfd, const char* name) {
    OpenedFile file;
    file.status = StatAt(dirfd, name);
    if (file.status.kind == FileKind::Regular) file.fd = OpenForReadingAt(dirfd, name);
    return file;
}

}  // namespace quorvane
