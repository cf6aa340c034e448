#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/posix/stat_status.h"

namespace quorvane {
namespace {

EntryKind KindOf(int dirfd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Directory;
        case DT_LNK:
        case DT_UNKNOWN: {
            // A link counts as what it points to; a dangling one is no file.
            struct stat st {};
            if (fstatat(dirfd, entry.d_name, &st, 0) != 0) return EntryKind::Other;
            switch (posix::StatusOf(st).kind) {
                case FileKind::Regular:
                    return EntryKind::File;
                case FileKind::Directory:
                    return EntryKind::Directory;
                default:
                    return EntryKind::Other;
            }
        }
        default:
            return EntryKind::Other;
    }
}

bool IsLink(int dirfd, const dirent& entry) {
    if (entry.d_type == DT_LNK) return true;
    if (entry.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(dirfd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

std::optional<DirectoryListing> DirectoryListing::Read(const DirectoryHandle& directory,
                                                       SystemError& error,
                                                       const std::function<bool()>& stopping) {
    const int dirfd = static_cast<int>(directory.native());
    // The stream closes a descriptor of its own. (Opening "." anew would need
    // the permission to enter the directory, which listing does not; but a
    // handle held for lookups alone, a path descriptor, cannot be read, and
    // its lookups need that permission anyway.)
    const int flags = fcntl(dirfd, F_GETFL);
    const int streamFd = flags >= 0 && (flags & O_PATH) != 0
                             ? openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : fcntl(dirfd, F_DUPFD_CLOEXEC, 0);
    if (streamFd < 0) {
        error = SystemError::Last();
        return std::nullopt;
    }
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(streamFd));
    if (!dir) {
        error = SystemError::Last();
        close(streamFd);
        return std::nullopt;
    }
    rewinddir(dir.get());  // the duplicate shares the held one's position
    DirectoryListing listing;
    for (std::size_t read = 1;; ++read) {
        if (stopAsked(stopping, read)) return std::nullopt;
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                error = SystemError::Last();
                return std::nullopt;
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (!listing.add(entry->d_name, KindOf(dirfd, *entry), IsLink(dirfd, *entry))) {
            // Names beyond these bounds cannot come from a Linux directory.
            error = SystemError(EOVERFLOW);
            return std::nullopt;
        }
    }
    if (stopping && stopping()) return std::nullopt;
    listing.sortByName();
    return listing;
}

}  // namespace quorvane
