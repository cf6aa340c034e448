#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {
namespace {

bool g_outputWasClosed = false;

// Writes all of bytes to fd; the system's reason when that fails.
SystemError WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemError::Last();
        if (n == 0) return SystemError(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace

void PrepareStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free descriptor is this one: it now holds a placeholder.
        const int placeholder = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (placeholder != fd && placeholder >= 0) close(placeholder);
        if (fd == 1) g_outputWasClosed = true;
    }
}

bool StandardErrorIsTerminal() { return isatty(2) == 1; }

bool StandardOutputIsConsole() { return false; }

SystemError StandardOutput::passOn(std::string& pending, bool) {
    const SystemError error = g_outputWasClosed ? SystemError(EBADF) : WriteAll(1, pending);
    pending.clear();
    return error;
}

SystemError StandardOutput::close(bool wroteAnything) {
    // A closed output is no error for a program that had nothing to write.
    if (g_outputWasClosed) return wroteAnything ? SystemError(EBADF) : SystemError();
    if (::close(1) != 0 && wroteAnything) return SystemError::Last();
    return {};
}

void WriteToStandardError(std::string_view text) { (void)WriteAll(2, text); }

}  // namespace quorvane
