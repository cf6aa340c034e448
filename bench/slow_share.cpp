// A read-only pass-through file system that answers every request a
// millisecond late, as a share across a network would, and serves requests
// in parallel. Nothing is cached by the kernel, so that every run pays.
//   slow_share SOURCE MOUNTPOINT [fuse options...]
// Unmount with fusermount3 -u MOUNTPOINT.

#define FUSE_USE_VERSION 312

#include <dirent.h>
#include <fcntl.h>
#include <fuse3/fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int sourceFd = -1;
std::atomic<int> inFlight{0};
std::atomic<int> mostInFlight{0};
std::atomic<long> served{0};

// Holds a request for its millisecond, counting the requests served at once.
enum Op { kGetAttr, kReadLink, kOpen, kRead, kRelease, kReadDir, kAccess, kOps };
const char* const kOpNames[kOps] = {"getattr", "readlink", "open",  "read",
                                    "release", "readdir",  "access"};
std::atomic<long> servedOf[kOps];

class Latency {
  public:
    explicit Latency(Op op) {
        ++servedOf[op];
        const int now = ++inFlight;
        int most = mostInFlight;
        while (now > most && !mostInFlight.compare_exchange_weak(most, now)) {
        }
        ++served;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Latency() { --inFlight; }
    Latency(const Latency&) = delete;
    Latency& operator=(const Latency&) = delete;
};

void Destroy(void*) {
    std::fprintf(stderr, "slow_share: %ld requests served, at most %d at once:", served.load(),
                 mostInFlight.load());
    for (int op = 0; op < kOps; ++op)
        std::fprintf(stderr, " %s %ld", kOpNames[op], servedOf[op].load());
    std::fprintf(stderr, "\n");
}

// FUSE paths start with "/"; the source is reached relative to its descriptor.
const char* Relative(const char* path) { return path[1] == '\0' ? "." : path + 1; }

void* Init(fuse_conn_info* connection, fuse_config* config) {
    // Releases, which the kernel sends once a file is closed without waiting
    // for them, are served as many at once as the other requests, so that
    // they keep up with a fast client instead of trailing behind its end.
    connection->max_background = 128;
    connection->congestion_threshold = 128;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->kernel_cache = 0;
    config->direct_io = 0;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* file) {
    const Latency latency(kGetAttr);
    const int result = file ? fstat(static_cast<int>(file->fh), st)
                            : fstatat(sourceFd, Relative(path), st, AT_SYMLINK_NOFOLLOW);
    return result == 0 ? 0 : -errno;
}

int ReadLink(const char* path, char* buffer, size_t size) {
    const Latency latency(kReadLink);
    const ssize_t n = readlinkat(sourceFd, Relative(path), buffer, size - 1);
    if (n < 0) return -errno;
    buffer[n] = '\0';
    return 0;
}

int Open(const char* path, fuse_file_info* file) {
    const Latency latency(kOpen);
    if ((file->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    const int fd = openat(sourceFd, Relative(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -errno;
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const Latency latency(kRead);
    const ssize_t n = pread(static_cast<int>(file->fh), buffer, size, offset);
    return n < 0 ? -errno : static_cast<int>(n);
}

int Release(const char*, fuse_file_info* file) {
    const Latency latency(kRelease);
    close(static_cast<int>(file->fh));
    return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    const Latency latency(kReadDir);
    const int fd = openat(sourceFd, Relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -errno;
    DIR* listing = fdopendir(fd);
    if (!listing) {
        close(fd);
        return -errno;
    }
    while (const dirent* entry = readdir(listing)) {
        struct stat st {};
        st.st_ino = entry->d_ino;
        st.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0))) break;
    }
    closedir(listing);
    return 0;
}

int Access(const char* path, int mode) {
    const Latency latency(kAccess);
    return faccessat(sourceFd, Relative(path), mode, 0) == 0 ? 0 : -errno;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: slow_share SOURCE MOUNTPOINT [fuse options...]\n");
        return 2;
    }
    sourceFd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sourceFd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    fuse_operations operations{};
    operations.init = Init;
    operations.destroy = Destroy;
    operations.getattr = GetAttr;
    operations.readlink = ReadLink;
    operations.open = Open;
    operations.read = Read;
    operations.release = Release;
    operations.readdir = ReadDir;
    operations.access = Access;
    // The mount point and the caller's options, then what makes the share
    // serve many requests at once.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    std::string options = "-oro,max_threads=128,max_idle_threads=128";
    args.push_back(options.data());
    return fuse_main(static_cast<int>(args.size()), args.data(), &operations, nullptr);
}
