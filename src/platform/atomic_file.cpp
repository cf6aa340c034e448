/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target,
 * so that whoever opens the path gets the old contents or the new, not a mixture. A failure once
 * the temporary file exists removes it again.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace quorvane {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // A signal that arrives before any byte was written is no failure; after a short write the
        // loop goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string TemporaryNameBeside(const std::string& target, unsigned attempt) {
    const auto slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return dir + "." + base + "." + std::to_string(getpid()) + "." +
           std::to_string(now.tv_nsec ^ attempt) + ".tmp";
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    std::string target = path;
    mode_t mode = 0666;  // narrowed by the umask when the file is created
    bool existed = false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        // A rename asks for rights to the folder, not to the file, so the file's own write
        // permission is checked here.
        if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
        // With the link resolved, the rename replaces the file it names and not the link.
        if (char* real = realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
        mode = st.st_mode & 07777;
        existed = true;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryNameBeside(target, attempt);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = WriteAll(fd, bytes);
    // The umask may have narrowed the mode at creation: 0664 under umask 022 became 0644.
    if (ok && existed) ok = fchmod(fd, mode) == 0;
    // The bytes are flushed before the rename, or a crash could leave the name on an incomplete
    // file.
    if (ok) ok = fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok) ok = rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

}  // namespace quorvane
