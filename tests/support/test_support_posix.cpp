// What the test support needs of a POSIX system.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/system_error.h"
#include "system_support.h"
#include "test_support.h"

namespace quorvane::test {

// A missing file and a missing folder share ENOENT, because POSIX reports both alike; Windows has
// a code for each. The text comes from SystemError, so expectations follow the wording of the
// system the tests run on.
std::string Reason(Failure failure) {
    switch (failure) {
        case Failure::NoSuchFile:
        case Failure::NoSuchFolder:
            return SystemError(ENOENT).reason();
        case Failure::NotAFolder:
            return SystemError(ENOTDIR).reason();
        case Failure::AccessDenied:
            return SystemError(EACCES).reason();
    }
    return {};
}

std::filesystem::path FsPath(const std::string& utf8) { return utf8; }
std::string Utf8Path(const std::filesystem::path& path) { return path.string(); }

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one both fall back, giving /tmp/quorvane-test-XXXXXX.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvane-test-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and pattern
    // holds the real path afterwards. The folder gets mode 0700, which is why OpenForEveryone must
    // run before a child without root can enter it.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void MakeRemovable(const std::string& path) {
    std::error_code ignored;
    // With an error code given, a failed increment turns the iterator into the end iterator, so
    // trouble on the way ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The mode is set before the increment descends, so a folder that a test had closed can be
        // read by the time the iterator opens it. Links are passed over because chmod follows them
        // and would change their target.
        if (!it->is_symlink(ignored)) chmod(it->path().c_str(), 0755);
    }
    chmod(path.c_str(), 0755);
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and truncation drops what an existing file held. The
    // parent folder must exist already, or the open fails and the check below throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

void MakeFolders(const std::string& path) { std::filesystem::create_directories(path); }

void RemoveFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// A null value removes the variable, while an empty string leaves it set but empty.
void SetVariable(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// The C library keeps the zone it has read, so a TZ changed through SetVariable is sure to count
// only after this call.
void ReadTimeZone() { tzset(); }

void SetLastWrite(const std::string& path, std::int64_t seconds) {
    // The first entry is the access time and the second the time of last write; both get the same
    // whole second, so no fraction disturbs a comparison.
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("utimensat failed for " + path);
}

namespace {

// For a child process: gives up root for nobody, so that file permissions apply.
void DropRoot() {
    // A run that was never root stays as it is, since file permissions already apply to it.
    if (geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    // Groups go first, while the process is still root and allowed to change them. Setting the
    // real, effective and saved IDs together leaves none through which root could be taken back.
    if (setgroups(0, nullptr) != 0 || setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0)
        _exit(126);
}

}  // namespace

// The work runs in a forked copy, so the parent keeps its own rights. Only the returned text comes
// back, through the pipe; whatever else the work changes in memory is lost with the child.
std::string RunWithoutRoot(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        DropRoot();
        const std::string result = work();
        // An empty result passes too, as a write of zero bytes returns 0. The child leaves by
        // _exit, so that it neither flushes buffers copied from the parent nor runs its exit
        // handlers.
        if (write(fds[1], result.data(), result.size()) != static_cast<ssize_t>(result.size()))
            _exit(4);
        _exit(0);
    }
    // While the parent held its own write end, the read below would never see the end of the pipe.
    close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    // The pipe is emptied before the wait: a result larger than the pipe holds keeps the child
    // blocked in write, and waiting first would then hang both.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child without root failed");
    return result;
}

// Takes over the descriptor and closes it. On a pipe it blocks until the last writer has closed
// its end.
std::string DrainFd(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

namespace {

// Reads both descriptors to their ends (a negative one is skipped).
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    // Both streams are served from one poll, so a program that fills its stderr pipe while stdout
    // is still open cannot get stuck. The function closes the descriptors it is given.
    struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = (outFd >= 0) + (errFd >= 0);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up may come without POLLIN, and it still needs a read: that read returns 0 or
            // an error, which is what closes the descriptor below.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                close(fds[i].fd);
                // poll passes over negative descriptors, so a finished stream drops out while the
                // other goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

// The child sets up its streams, environment, folder and limits, then becomes the program, while
// the parent collects the output and the status. Failures in the child cannot throw here; they
// appear as exit codes: 125 for the set-up, 126 for giving up root, 127 for a program that cannot
// be opened or started.
ProgramResult RunProgram(std::vector<std::string> argv, const ProgramOptions& options) {
    // A value of -1 marks an end that is not open; ReadBoth skips it, and the close after the fork
    // tests for it.
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    // Close-on-exec keeps the spare pipe ends out of the program; the copies dup2 makes at 1 and 2
    // do not carry the flag and stay open.
    if (pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    int terminal = -1;
    std::string terminalName;
    if (options.output == Output::Terminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
            throw std::runtime_error("no pseudo-terminal");
        // ptsname returns a buffer that a later call may overwrite, so the name is copied, and
        // before the fork, where the child needs it.
        terminalName = ptsname(terminal);
    } else if (options.output == Output::Captured || options.output == Output::BrokenPipe) {
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        if (options.output == Output::BrokenPipe) {
            // The read end goes before the fork, so there is no reader from the start and the
            // program's first write already fails.
            close(out[0]);
            out[0] = -1;
        }
    }
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        switch (options.output) {
            case Output::Captured:
            case Output::BrokenPipe:
                dup2(out[1], 1);
                dup2(err[1], 2);
                break;
            case Output::Closed:
                // The open of the program below may be given the freed number 1, but its O_CLOEXEC
                // closes it again at exec, so the program still starts without standard output.
                close(1);
                dup2(err[1], 2);
                break;
            case Output::FullDisk: {
                // Writes to this device fail with ENOSPC, as on a disk with no room left.
                const int full = open("/dev/full", O_WRONLY);
                if (full < 0) _exit(125);
                dup2(full, 1);
                dup2(err[1], 2);
                break;
            }
            case Output::Terminal: {
                // In a session of its own the child has no controlling terminal yet, so the slave
                // opened next can become it. Both streams go there, which leaves result.err empty.
                setsid();
                const int slave = open(terminalName.c_str(), O_RDWR);
                if (slave < 0) _exit(125);
                dup2(slave, 1);
                dup2(slave, 2);
                break;
            }
        }
        // An ignored SIGPIPE stays ignored across exec: writes then fail with EPIPE.
        signal(SIGPIPE, options.output == Output::BrokenPipe ? SIG_IGN : SIG_DFL);
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        // The folder changes before the program is opened, so a relative argv[0] is looked up from
        // the new working directory.
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(125);
        // The program may lie where nobody cannot reach it (a build folder under
        // /root): it is opened while the child may still do so, and started
        // from what was opened.
        const int program = open(argv[0].c_str(), O_RDONLY | O_CLOEXEC);
        if (program < 0) _exit(127);
        // Limits come after that open, which a tight limit on descriptors would refuse.
        if (options.memoryLimit > 0) {
            const struct rlimit limit = {options.memoryLimit, options.memoryLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
        }
        if (options.openFileLimit > 0) {
            struct rlimit limit {};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = options.openFileLimit;
            // With openFileLimit 20 alone, the program may raise itself back to the inherited hard
            // limit; with hardOpenFileLimit as well, 20 is its ceiling.
            if (options.hardOpenFileLimit) limit.rlim_max = options.openFileLimit;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
        }
        if (options.withoutRoot) DropRoot();
        std::vector<char*> args;
        // The pointers lead into argv's own strings, which must not change before the exec; the
        // closing null marks the end of the list.
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        fexecve(program, args.data(), environ);
        _exit(127);
    }
    if (out[1] >= 0) close(out[1]);
    close(err[1]);
    ProgramResult result;
    if (terminal >= 0) {
        close(err[0]);
        // The terminal reports an error once its last user has gone.
        ReadBoth(terminal, -1, result.out, result.err);
    } else {
        // For a broken pipe, closed output or a full disk, out[0] is -1 here, so only stderr is
        // read and result.out stays empty.
        ReadBoth(out[0], err[0], result.out, result.err);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal has no exit code: one killed by SIGKILL gives exit -1 and signal
    // 9, a normal end its code and signal 0.
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

bool BuiltWithAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Works upwards from path to the root of the temporary folder, opening each folder on the way;
// above that root it only checks and changes nothing.
void OpenForEveryone(const TempDir& root, const std::string& path) {
    const std::filesystem::path top(root.path());
    for (std::filesystem::path p(path); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            chmod(p.c_str(), (st.st_mode & 07777) | 0755);
        // The second test ends the walk for a path outside the temporary folder, since the parent
        // of "/" is "/" again.
        if (p == top || p == p.root_path()) break;
    }
    for (std::filesystem::path p = top.parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        // Passing through a folder takes the search bit for others; one ancestor without it would
        // make everything below unreachable.
        if (stat(p.c_str(), &st) != 0 || (st.st_mode & 0001) == 0)
            throw std::runtime_error(p.string() + " cannot be passed without root");
        if (p == p.root_path()) break;
    }
}

void OpenForEveryone(const TempDir& root) { OpenForEveryone(root, root.path()); }

}  // namespace quorvane::test

namespace quorvane::test {

namespace {

// Runs a command through the shell with its output in a file, so that a
// daemon it starts (the FUSE file system) holds none of our pipes; what it
// said, when it failed.
std::string RunQuietly(const std::string& command, const std::string& log) {
    const ProgramResult result = RunProgram({"/bin/sh", "-c", command + " >" + log + " 2>&1"});
    if (result.exit == 0) return {};
    std::string said = ReadFile(log);
    while (!said.empty() && said.back() == '\n') said.pop_back();
    // A silent command that ends with 1 gives its own text followed by ": exit 1", so a failure
    // never looks like the empty string that means success.
    return command + ": " + (said.empty() ? "exit " + std::to_string(result.exit) : said);
}

}  // namespace

// Each early return leaves the reason in whyNot_ and path_ empty; path_ is set only once the mount
// has succeeded, and the destructor relies on that.
CaseInsensitiveFolder::CaseInsensitiveFolder() {
    for (const char* tool : {"/usr/sbin/mkfs.exfat", "/usr/sbin/mount.exfat-fuse"})
        if (access(tool, X_OK) != 0) {
            whyNot_ = std::string(tool) + " is not installed (exfatprogs, exfat-fuse)";
            return;
        }
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        whyNot_ = "/dev/fuse cannot be opened";
        return;
    }
    const std::string image = dir_.path() + "/exfat.img";
    const std::string mountPoint = dir_.mkdir("mounted");
    const std::string log = dir_.path() + "/log";
    const int fd = open(image.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    // The file is only given a length, 16 << 20 or 16777216 bytes; nothing is written into it
    // here.
    if (fd < 0 || ftruncate(fd, 16 << 20) != 0) {
        whyNot_ = "no room for an image";
        if (fd >= 0) close(fd);
        return;
    }
    close(fd);
    if (!(whyNot_ = RunQuietly("/usr/sbin/mkfs.exfat " + image, log)).empty()) return;
    std::string device = image;
    if (geteuid() == 0) {
        whyNot_ = RunQuietly("/usr/sbin/losetup -f --show " + image, log);
        if (!whyNot_.empty()) return;
        // losetup prints the name of the device it chose, which RunQuietly left in the log. It is
        // kept in a member, so it is detached even when the mount then fails.
        loopDevice_ = ReadFile(log);
        while (!loopDevice_.empty() && loopDevice_.back() == '\n') loopDevice_.pop_back();
        device = loopDevice_;
    }
    whyNot_ = RunQuietly("/usr/sbin/mount.exfat-fuse " + device + " " + mountPoint, log);
    if (whyNot_.empty()) path_ = mountPoint;
}

CaseInsensitiveFolder::~CaseInsensitiveFolder() {
    const std::string log = dir_.path() + "/log";
    // Unmounting comes before detaching, because the mounted file system still uses the loop
    // device. Both happen while dir_, which holds the image and the mount point, still exists.
    if (!path_.empty())
        RunQuietly(geteuid() == 0 ? "/usr/bin/umount " + path_ : "/usr/bin/fusermount -u " + path_,
                   log);
    if (!loopDevice_.empty()) RunQuietly("/usr/sbin/losetup -d " + loopDevice_, log);
}

}  // namespace quorvane::test
