#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_handle.h"
#include "platform/posix/stat_status.h"

namespace quorvane::posix {

// The link under /proc through which a descriptor's own file is opened
// again: it leads to that very file, whatever has been renamed over its name
// since.
struct DescriptorPath {
    DescriptorPath() = default;
    explicit DescriptorPath(int fd) { std::snprintf(text, sizeof text, "/proc/self/fd/%d", fd); }
    char text[32] = {};
};

// Fills file from what a lookup found as a path only (O_PATH, which opens no
// device and waits for no FIFO) and st, its status through that descriptor: a
// regular file is then opened for reading through the same descriptor, so
// that every fact comes from one file even while files are renamed over its
// name. Where /proc is missing, openByName() opens the name again, and the
// status is taken from what it opened instead. found stays open.
template <class OpenByName>
void OpenFound(OpenedFile& file, int found, const struct stat& st, OpenByName openByName) {
    file.status = StatusOf(st);
    if (file.status.kind != FileKind::Regular) return;
    int fd = open(DescriptorPath(found).text, kReadFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = openByName();
        struct stat opened {};
        if (fd >= 0 && fstat(fd, &opened) != 0) {
            const int error = errno;
            close(fd);
            fd = -1;
            errno = error;
        } else if (fd >= 0) {
            file.status = StatusOf(opened);
            if (file.status.kind != FileKind::Regular) {
                close(fd);
                return;
            }
        }
    }
    if (fd < 0) {
        file.openError = SystemError::Last();
        return;
    }
    file.handle = FileHandle(fd);
}

}  // namespace quorvane::posix
