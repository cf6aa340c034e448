#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {
namespace {

constexpr std::size_t kPassOnAt = 1 << 16;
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

void StandardOutput::write(std::string_view bytes) {
    if (error_ || bytes.empty()) return;
    wroteAnything_ = true;
    pending_.append(bytes);
    if (pending_.size() >= kPassOnAt) flush();
}

void StandardOutput::flush() {
    if (error_ || pending_.empty()) return;
    error_ = g_outputWasClosed ? SystemError(EBADF) : WriteAll(1, pending_);
    pending_.clear();
}

SystemError StandardOutput::finish() {
    flush();
    if (error_) return error_;
    // A closed output is no error for a program that had nothing to write.
    if (g_outputWasClosed) return wroteAnything_ ? SystemError(EBADF) : SystemError();
    if (close(1) != 0 && wroteAnything_) error_ = SystemError::Last();
    return error_;
}

void WriteToStandardError(std::string_view text) { (void)WriteAll(2, text); }

}  // namespace quorvane
