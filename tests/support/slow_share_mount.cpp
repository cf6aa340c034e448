#include "slow_share_mount.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "system_support.h"

namespace quorvane::test {
namespace {

constexpr long kFuseMagic = 0x65735546;

bool IsMounted(const std::string& path) {
    struct statfs fs {};
    return statfs(path.c_str(), &fs) == 0 && fs.f_type == kFuseMagic;
}

}  // namespace

SlowShareMount::SlowShareMount(const std::string& source) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        execl(QUORVANE_SLOW_SHARE, QUORVANE_SLOW_SHARE, source.c_str(), path().c_str(), "-f",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    counts_ = fds[0];
    // Until the share is mounted, or has ended without mounting: the mount
    // table tells of each change to it, and the share's process descriptor of
    // its end. The table is opened before the first look, so that a mount
    // made in between is told of too.
    const int mounts = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (mounts < 0 || ended < 0) throw std::runtime_error("cannot watch the share mount");
    while (!IsMounted(path())) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            close(mounts);
            close(ended);
            throw std::runtime_error("the slow share did not mount: " + DrainFd(counts_));
        }
        pollfd events[] = {{mounts, POLLPRI, 0}, {ended, POLLIN, 0}};
        poll(events, 2, -1);
    }
    close(mounts);
    close(ended);
}

SlowShareMount::~SlowShareMount() {
    try {
        unmount();
    } catch (...) {
    }
    if (counts_ >= 0) close(counts_);
}

void SlowShareMount::unmount() {
    if (pid_ < 0) return;
    // A file still open there keeps the share busy: it is then let go lazily,
    // once the last file closes.
    const std::string unmount = "fusermount3 -u '" + path() + "'";
    if (std::system(unmount.c_str()) != 0 && std::system((unmount + "z").c_str()) != 0)
        kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    countsText_ = DrainFd(std::exchange(counts_, -1));
}

std::map<std::string, long> SlowShareMount::requestsServed() {
    unmount();
    // "slow_share: N requests served, at most M at once: getattr 1 readlink 0 ..."
    std::map<std::string, long> served;
    const std::size_t line = countsText_.find("requests served");
    const std::size_t colon = countsText_.find(": ", line);
    if (line == std::string::npos || colon == std::string::npos)
        throw std::runtime_error("no counts: " + countsText_);
    const std::size_t end = countsText_.find('\n', colon);
    std::istringstream words(countsText_.substr(colon + 1, end - colon - 1));
    std::string kind;
    long count = 0;
    while (words >> kind >> count) served[kind] = count;
    return served;
}

}  // namespace quorvane::test
