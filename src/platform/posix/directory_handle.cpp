#include "platform/directory_handle.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/paths.h"
#include "platform/posix/found_file.h"
#include "platform/posix/stat_status.h"

namespace quorvane {
namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

// The longest path one call takes, without its terminating zero.
constexpr std::size_t kLongestPath = PATH_MAX - 1;

// Opens path below dirfd with every part resolved inside it: a link that
// leads out of it fails with EXDEV. Kernels before openat2 (Linux 5.6) get
// the same guarantee by a stricter walk that follows no link at all.
int OpenBeneath(int dirfd, const std::string& path, int flags) {
    static std::atomic<bool> withoutOpenat2{false};
#ifdef SYS_openat2
    if (!withoutOpenat2.load(std::memory_order_relaxed)) {
        struct open_how how {};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long fd = -1;
        // A rename anywhere on the system during the lookup makes the kernel
        // refuse it rather than risk a path leading out; it is asked again.
        for (int attempt = 0; attempt < 16; ++attempt) {
            fd = syscall(SYS_openat2, dirfd, path.c_str(), &how, sizeof how);
            if (fd >= 0 || errno != EAGAIN) break;
        }
        if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
        withoutOpenat2.store(true, std::memory_order_relaxed);
    }
#endif
    int current = dirfd;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        const bool last = slash == std::string::npos;
        const int next = openat(
            current, part.c_str(),
            last ? flags | O_NOFOLLOW | O_CLOEXEC : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (current != dirfd) close(current);
        if (next < 0 || last) {
            errno = error;
            return next;
        }
        current = next;
        start = slash + 1;
    }
}

// The kind of file system that holds the directory fd; Local where the
// system does not say.
FileSystemKind FileSystemOf(int fd) {
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0) return FileSystemKind::Local;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x65735546:  // FUSE
            return FileSystemKind::UserSpace;
        case 0x6969:      // NFS
        case 0xFE534D42:  // SMB2 and later
        case 0xFF534D42:  // CIFS
        case 0x517B:      // SMB
        case 0x01021997:  // 9P
        case 0x00C36400:  // Ceph
        case 0x5346414F:  // AFS
            return FileSystemKind::Network;
        default:
            return FileSystemKind::Local;
    }
}

// What a failed lookup beneath a directory means: nothing there, or a link
// leading out of it, which leads nowhere; anything else is an error.
SystemError LookupErrorBeneath(int error) {
    if (posix::MeansNoSuchFile(error) || error == EXDEV) return {};
    return SystemError(error);
}

}  // namespace

DirectoryHandle DirectoryHandle::openSubdirectory(const char* name, SystemError& error) const {
    const int fd =
        valid() ? openat(Fd(native_), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (fd < 0) {
        error = valid() ? SystemError::Last() : SystemError(EBADF);
        return {};
    }
    return DirectoryHandle(fd, JoinPath(path_, name), {}, fileSystem_);
}

OpenedFile DirectoryHandle::openBeneath(const std::string& relativePath) const {
    OpenedFile file;
    if (!valid() || !IsRelativePathOfNames(relativePath)) return file;
    if (relativePath.size() > kLongestPath) {
        file.error = SystemError(ENAMETOOLONG);
        return file;
    }
    const int found = OpenBeneath(Fd(native_), relativePath, O_PATH);
    if (found < 0) {
        file.error = LookupErrorBeneath(errno);
        return file;
    }
    struct stat st {};
    if (fstat(found, &st) != 0) {
        file.error = SystemError::Last();
    } else {
        posix::OpenFound(file, found, st,
                         [&] { return OpenBeneath(Fd(native_), relativePath, posix::kReadFlags); });
    }
    close(found);
    return file;
}

OpenedFile DirectoryHandle::openBelow(const char* name, const DirectoryHandle& top,
                                      const std::string& relative) const {
    OpenedFile file;
    if (!valid()) return file;
    const int found = openat(Fd(native_), name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (found < 0) {
        if (!posix::MeansNoSuchFile(errno)) file.error = SystemError::Last();
        return file;
    }
    struct stat st {};
    const bool known = fstat(found, &st) == 0;
    if (!known) {
        file.error = SystemError::Last();
    } else if (!S_ISLNK(st.st_mode)) {
        posix::OpenFound(file, found, st,
                         [&] { return openat(Fd(native_), name, posix::kReadFlags | O_NOFOLLOW); });
    }
    close(found);
    if (known && S_ISLNK(st.st_mode)) return top.openBeneath(relative);
    return file;
}

DirectoryHandle DirectoryHandle::openSubfolderBelow(const char* name, const DirectoryHandle& top,
                                                    const std::string& relative,
                                                    SystemError& error) const {
    if (!valid()) return {};
    int fd = openat(Fd(native_), name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (!posix::MeansNoSuchFile(errno)) error = SystemError::Last();
        return {};
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = SystemError::Last();
        close(fd);
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        close(fd);
        if (relative.size() > kLongestPath) {
            error = SystemError(ENAMETOOLONG);
            return {};
        }
        fd = OpenBeneath(Fd(top.native_), relative, O_PATH | O_DIRECTORY);
        if (fd < 0) {
            error = LookupErrorBeneath(errno);
            return {};
        }
    } else if (!S_ISDIR(st.st_mode)) {
        close(fd);
        return {};
    }
    return DirectoryHandle(fd, JoinPath(path_, name), {}, fileSystem_);
}

DirectoryHandle DirectoryHandle::Open(const std::string& path, int access, SystemError& error) {
    const int fd = open(path.c_str(), access | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError::Last();
        return {};
    }
    return DirectoryHandle(fd, path, {}, FileSystemOf(fd));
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
    if (!file.handle.valid()) file.openError = SystemError::Last();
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
    const int found = openat(Fd(native_), name, O_PATH | O_CLOEXEC);
    if (found < 0) {
        if (!posix::MeansNoSuchFile(errno)) file.error = SystemError::Last();
        return file;
    }
    struct stat st {};
    if (fstat(found, &st) != 0)
        file.error = SystemError::Last();
    else
        posix::OpenFound(file, found, st,
                         [&] { return openat(Fd(native_), name, posix::kReadFlags); });
    close(found);
    return file;
}

}  // namespace quorvane
