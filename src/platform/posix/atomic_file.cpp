#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/paths.h"

namespace quorvane {
namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kMaxLinks = 40;

// While a save's temporary file has a name before it is complete (where the
// file system cannot keep it nameless), that name, for the signal handler.
char g_unfinished[PATH_MAX];
volatile sig_atomic_t g_hasUnfinished = 0;

void RemoveUnfinishedThenEnd(int signal) {
    if (g_hasUnfinished) unlink(g_unfinished);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // ends the program once this handler returns
}

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    // Closes it now, with the result of the close.
    bool closeNow() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

  private:
    int fd_;
};

// The signals that end a program blocked for the life of the object; whether
// one of them arrived before, and is waiting.
class InterruptionsHeld {
  public:
    InterruptionsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kInterruptions) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~InterruptionsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    bool interrupted() const {
        sigset_t pending;
        if (sigpending(&pending) != 0) return false;
        for (int signal : kInterruptions)
            if (sigismember(&pending, signal) && !sigismember(&previous_, signal)) return true;
        return false;
    }

  private:
    sigset_t previous_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a path finally names, its links followed, a dangling last one too.
std::optional<std::string> FinalTarget(std::string path, SystemError& error) {
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return path;  // to be created
            error = SystemError::Last();
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        char link[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n < 0 || n == static_cast<ssize_t>(sizeof link)) {
            error = n < 0 ? SystemError::Last() : SystemError(ENAMETOOLONG);
            return std::nullopt;
        }
        const std::string target(link, static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : JoinPath(ParentDirectory(path), target);
    }
    error = SystemError(ELOOP);
    return std::nullopt;
}

// A short name for the temporary file, whatever the target's length: the
// name of a target may use all 255 bytes a file system allows.
std::string TemporaryName(unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    return ".quorvane-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt) + ".tmp";
}

bool Unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

void Forget() {
    g_hasUnfinished = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void Remember(const std::string& path) {
    Forget();
    if (path.size() >= sizeof g_unfinished) return;  // too long to remember: left to chance
    std::memcpy(g_unfinished, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_hasUnfinished = 1;
}

}  // namespace

SystemError ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return SystemError(ENOENT);
    SystemError error;
    const auto target = FinalTarget(path, error);
    if (!target) return error;
    const std::string name = FileNameOf(*target);
    if (name.empty() || name == "." || name == "..") return SystemError(EISDIR);
    const std::string directoryPath = ParentDirectory(*target);

    mode_t mode = 0666;  // narrowed by the umask when the file is created
    bool existed = false;
    struct stat st {};
    if (stat(target->c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return S_ISDIR(st.st_mode) ? SystemError(EISDIR) : SystemError::NotARegularFile();
        if (faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return SystemError::Last();
        mode = st.st_mode & 07777;
        existed = true;
    } else if (errno != ENOENT) {
        return SystemError::Last();
    }
    const Descriptor directory(open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) return SystemError::Last();

    // The file is written without a name where the file system allows it, so
    // that nothing is left behind whenever the program ends.
    Descriptor file(openat(directory.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    std::string temporary;
    if (file.get() < 0) {
        if (!Unsupported(errno)) return SystemError::Last();
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            temporary = TemporaryName(attempt);
            Remember(JoinPath(directoryPath, temporary));
            file.reset(openat(directory.get(), temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (file.get() >= 0) break;
            Forget();
            if (errno != EEXIST) return SystemError::Last();
        }
        if (file.get() < 0) return SystemError(EEXIST);
    }
    const bool named = !temporary.empty();
    auto abandon = [&](SystemError why) {
        if (named) {
            unlinkat(directory.get(), temporary.c_str(), 0);
            Forget();
        }
        return why;
    };

    if (!WriteAll(file.get(), bytes) || (existed && fchmod(file.get(), mode) != 0) ||
        fsync(file.get()) != 0)
        return abandon(SystemError::Last());

    // The file takes the target's place with the interruptions held back; one
    // that came already abandons the save, one that comes now ends the
    // program once the save is complete.
    const InterruptionsHeld held;
    if (held.interrupted()) return abandon(SystemError(EINTR));
    if (!named) {
        for (unsigned attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
            const std::string candidate = TemporaryName(attempt);
            const std::string self = "/proc/self/fd/" + std::to_string(file.get());
            if (linkat(AT_FDCWD, self.c_str(), directory.get(), candidate.c_str(),
                       AT_SYMLINK_FOLLOW) == 0) {
                temporary = candidate;
            } else if (errno != EEXIST) {
                return SystemError::Last();
            }
        }
        if (temporary.empty()) return SystemError(EEXIST);
    }
    const bool closed = file.closeNow();
    const int closeError = errno;
    if (!closed) {
        unlinkat(directory.get(), temporary.c_str(), 0);
        Forget();
        return SystemError(closeError);
    }
    if (renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) != 0) {
        const SystemError renameError = SystemError::Last();
        unlinkat(directory.get(), temporary.c_str(), 0);
        Forget();
        return renameError;
    }
    Forget();
    return {};
}

void RemoveUnfinishedSavesOnInterrupt() {
    for (int signal : kInterruptions) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;  // the caller chose to ignore it
        struct sigaction handler {};
        handler.sa_handler = RemoveUnfinishedThenEnd;
        sigemptyset(&handler.sa_mask);
        for (int other : kInterruptions) sigaddset(&handler.sa_mask, other);
        sigaction(signal, &handler, nullptr);
    }
}

}  // namespace quorvane
