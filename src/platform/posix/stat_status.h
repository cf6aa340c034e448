#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/file_status.h"

namespace quorvane::posix {

inline FileStatus StatusOf(const struct stat& st) {
    FileStatus status;
    if (S_ISREG(st.st_mode))
        status.kind = FileKind::Regular;
    else if (S_ISDIR(st.st_mode))
        status.kind = FileKind::Directory;
    else
        status.kind = FileKind::Other;
    status.length = static_cast<std::int64_t>(st.st_size);
    status.lastWrite = {static_cast<std::int64_t>(st.st_mtim.tv_sec),
                        static_cast<std::uint32_t>(st.st_mtim.tv_nsec)};
    status.identity = {static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino)};
    return status;
}

inline FileStatus StatusOf(const struct statx& st) {
    FileStatus status;
    if (S_ISREG(st.stx_mode))
        status.kind = FileKind::Regular;
    else if (S_ISDIR(st.stx_mode))
        status.kind = FileKind::Directory;
    else
        status.kind = FileKind::Other;
    status.length = static_cast<std::int64_t>(st.stx_size);
    status.lastWrite = {static_cast<std::int64_t>(st.stx_mtime.tv_sec), st.stx_mtime.tv_nsec};
    status.identity = {static_cast<std::uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor)),
                       st.stx_ino};
    return status;
}

// Errors of a lookup that only say there is no such file: nothing by that
// name, a name too long to exist, or a link that leads nowhere (dangling or
// going round).
inline bool MeansNoSuchFile(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace quorvane::posix
