#include "platform/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "platform/environment_settings.h"
#include "platform/posix/stat_status.h"

#ifdef QUORVANE_HAVE_IO_URING
#include <liburing.h>
#endif

namespace quorvane {
namespace {

std::atomic<bool> overlappedAllowed{true};

bool AllowedByEnvironment() { return ReadEnvironmentSettings().overlappedFiles; }

int Fd(std::intptr_t native) { return static_cast<int>(native); }

// The single calls, for a request the batch does not take.
void OpenOne(FileRequest& request) { request.result = OpenWithSingleCalls(request); }

// A listed name is opened first and looked at through its descriptor; any
// other name, and one below a top that no lookup may leave, is looked at
// first, and opened only when it is a regular file. Below such a top no link
// is followed from the request's directory: a link is left to the single
// calls, which resolve it beneath the top.
bool OpensFirst(const FileRequest& request) { return request.listed && !request.top; }

// Closes, as it goes, each descriptor still held (not -1).
class DescriptorsClosed {
  public:
    explicit DescriptorsClosed(std::vector<int>& fds) : fds_(fds) {}
    ~DescriptorsClosed() {
        for (int& fd : fds_)
            if (fd >= 0) ::close(std::exchange(fd, -1));
    }
    DescriptorsClosed(const DescriptorsClosed&) = delete;
    DescriptorsClosed& operator=(const DescriptorsClosed&) = delete;

  private:
    std::vector<int>& fds_;
};

}  // namespace

#ifdef QUORVANE_HAVE_IO_URING

// A ring of requests, and what a round of them needs.
struct FileBatch::Ring {
    static constexpr unsigned kEntries = 256;
    static constexpr unsigned kBlockingWorkers = 64;

    io_uring ring{};

    static std::unique_ptr<Ring> Make() {
        auto made = std::make_unique<Ring>();
        if (io_uring_queue_init(kEntries, &made->ring, 0) != 0) return nullptr;
        io_uring_probe* probe = io_uring_get_probe_ring(&made->ring);
        const bool supported = probe && io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
                               io_uring_opcode_supported(probe, IORING_OP_STATX) &&
                               io_uring_opcode_supported(probe, IORING_OP_READ) &&
                               io_uring_opcode_supported(probe, IORING_OP_CLOSE);
        if (probe) io_uring_free_probe(probe);
        if (!supported) {
            io_uring_queue_exit(&made->ring);
            return nullptr;
        }
        // The kernel's workers wait for the requests that block, such as a
        // lookup on a cold disk or a share; by default there are four a core,
        // too few to hide the latency of a share. Older kernels keep their
        // default.
        unsigned workers[2] = {kBlockingWorkers, 0};
        io_uring_register_iowq_max_workers(&made->ring, workers);
        return made;
    }
    ~Ring() { io_uring_queue_exit(&ring); }

    // Runs a round: prepare(sqe, i) for each i of indexes, then complete(i,
    // result) for each as it finishes. False when the ring failed; it must
    // not be used again, and the indexes not completed are given back in
    // leftOver. Nothing is left in flight when it returns, nor when prepare
    // or complete throws: what was handed to the kernel is waited for first,
    // since it writes into the caller's buffers.
    template <class Prepare, class Complete>
    bool round(const std::vector<std::size_t>& indexes, Prepare prepare, Complete complete,
               std::vector<std::size_t>& leftOver) {
        std::vector<bool> done(indexes.size(), false);
        std::size_t next = 0;
        std::size_t inFlight = 0;
        bool failed = false;
        std::exception_ptr thrown;
        while ((!failed && !thrown && next < indexes.size()) || inFlight > 0) {
            if (!failed) {
                while (!thrown && next < indexes.size()) {
                    io_uring_sqe* sqe = io_uring_get_sqe(&ring);
                    if (!sqe) break;
                    try {
                        prepare(sqe, indexes[next]);
                    } catch (...) {
                        thrown = std::current_exception();
                        io_uring_prep_nop(sqe);  // an entry taken cannot be given back
                    }
                    io_uring_sqe_set_data64(sqe, next);
                    ++next;
                    ++inFlight;
                }
                int submitted = 0;
                do {
                    submitted = io_uring_submit_and_wait(&ring, 1);
                } while (submitted == -EINTR || submitted == -EAGAIN || submitted == -EBUSY);
                if (submitted < 0) {
                    failed = true;
                    inFlight -= io_uring_sq_ready(&ring);  // never handed to the kernel
                }
            }
            // Takes what has finished; after a failure, waits for all in flight.
            while (inFlight > 0) {
                io_uring_cqe* cqe = nullptr;
                const int waited =
                    failed ? io_uring_wait_cqe(&ring, &cqe) : io_uring_peek_cqe(&ring, &cqe);
                if (waited == -EINTR || (failed && (waited == -EAGAIN || waited == -EBUSY)))
                    continue;
                if (waited != 0 || !cqe) break;
                const std::size_t position = io_uring_cqe_get_data64(cqe);
                const int result = cqe->res;
                io_uring_cqe_seen(&ring, cqe);
                --inFlight;
                done[position] = true;
                if (thrown) continue;
                try {
                    complete(indexes[position], result);
                } catch (...) {
                    thrown = std::current_exception();
                }
            }
            if (failed && inFlight > 0) std::abort();  // buffers still in the kernel's hands
        }
        if (thrown) std::rethrow_exception(thrown);
        for (std::size_t i = 0; i < indexes.size(); ++i)
            if (!done[i]) leftOver.push_back(indexes[i]);
        return !failed;
    }
};

FileBatch::FileBatch(bool mayOverlap) {
    if (!mayOverlap || !overlappedAllowed || !AllowedByEnvironment()) return;
    try {
        ring_ = Ring::Make();
    } catch (const std::bad_alloc&) {
        // Short of memory: the single calls need none of their own.
    }
}

FileBatch::~FileBatch() = default;

bool FileBatch::overlapped() const { return ring_ != nullptr; }

void FileBatch::open(std::span<FileRequest> requests) {
    if (!ring_) {
        for (auto& request : requests) OpenOne(request);
        return;
    }
    std::vector<struct statx> status(requests.size());
    std::vector<int> fds(requests.size(), -1);
    // Closes what is still open however this ends, a shortage of memory too.
    const DescriptorsClosed closedAtEnd(fds);
    // Room for every index beforehand: a round's completions must not fail.
    std::vector<std::size_t> leftOver;  // made with the single calls
    std::vector<std::size_t> first, second, third, unread;
    for (auto* indexes : {&leftOver, &first, &second, &third, &unread})
        indexes->reserve(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i].result = OpenedFile();
        if (requests[i].directory && requests[i].directory->valid()) first.push_back(i);
    }

    // First round: a listed name is opened, any other name looked at.
    bool working = ring_->round(
        first,
        [&](io_uring_sqe* sqe, std::size_t i) {
            const int directory = Fd(requests[i].directory->native());
            if (OpensFirst(requests[i]))
                io_uring_prep_openat(sqe, directory, requests[i].name, posix::kReadFlags, 0);
            else
                io_uring_prep_statx(sqe, directory, requests[i].name,
                                    requests[i].top ? AT_SYMLINK_NOFOLLOW : 0, STATX_BASIC_STATS,
                                    &status[i]);
        },
        [&](std::size_t i, int result) {
            OpenedFile& file = requests[i].result;
            if (OpensFirst(requests[i])) {
                if (result >= 0) {
                    fds[i] = result;
                    second.push_back(i);
                } else {
                    leftOver.push_back(i);  // not opened: its status comes from its name
                }
                return;
            }
            if (result < 0) {
                if (!posix::MeansNoSuchFile(-result)) file.error = SystemError(-result);
                return;
            }
            if (S_ISLNK(status[i].stx_mode)) {
                leftOver.push_back(i);
                return;
            }
            file.status = posix::StatusOf(status[i]);
            if (file.status.kind == FileKind::Regular) second.push_back(i);
        },
        leftOver);

    // Second round: a regular file looked at is opened, an opened one looked at.
    if (working) {
        working = ring_->round(
            second,
            [&](io_uring_sqe* sqe, std::size_t i) {
                const int directory = Fd(requests[i].directory->native());
                if (OpensFirst(requests[i]))
                    io_uring_prep_statx(sqe, fds[i], "", AT_EMPTY_PATH, STATX_BASIC_STATS,
                                        &status[i]);
                else
                    io_uring_prep_openat(
                        sqe, directory, requests[i].name,
                        requests[i].top ? posix::kReadFlags | O_NOFOLLOW : posix::kReadFlags, 0);
            },
            [&](std::size_t i, int result) {
                OpenedFile& file = requests[i].result;
                if (OpensFirst(requests[i])) {
                    if (result != 0) {
                        leftOver.push_back(i);  // closed below, then made again
                        return;
                    }
                    file.status = posix::StatusOf(status[i]);
                    if (file.status.kind != FileKind::Regular) {
                        ::close(std::exchange(fds[i], -1));
                        return;
                    }
                    file.handle = FileHandle(std::exchange(fds[i], -1));
                } else if (result >= 0) {
                    file.handle = FileHandle(result);
                } else if (requests[i].top && result == -ELOOP) {
                    leftOver.push_back(i);  // a link took its place
                    return;
                } else {
                    file.openError = SystemError(-result);
                }
                if (requests[i].readAhead && file.handle.valid() && file.status.length > 0)
                    third.push_back(i);
            },
            leftOver);
    } else {
        leftOver.insert(leftOver.end(), second.begin(), second.end());
    }

    // Third round: the first bytes of the files that were opened.
    std::vector<std::vector<std::uint8_t>> heads(requests.size());
    if (working) {
        for (std::size_t i : third)
            heads[i].resize(static_cast<std::size_t>(std::min<std::int64_t>(
                requests[i].result.status.length, static_cast<std::int64_t>(kReadAheadBytes))));
        working = ring_->round(
            third,
            [&](io_uring_sqe* sqe, std::size_t i) {
                io_uring_prep_read(sqe, Fd(requests[i].result.handle.native()), heads[i].data(),
                                   static_cast<unsigned>(heads[i].size()), 0);
            },
            [&](std::size_t i, int result) {
                // A failed read is left to the reader, which reads again and
                // meets the error itself.
                if (result < 0) return;
                heads[i].resize(static_cast<std::size_t>(result));
                requests[i].result.handle.setReadAhead(std::move(heads[i]));
            },
            unread);
    }

    if (!working) ring_.reset();  // the single calls from now on
    for (std::size_t i : leftOver) {
        if (fds[i] >= 0) ::close(std::exchange(fds[i], -1));
        OpenOne(requests[i]);
    }
}

void FileBatch::close(std::span<FileRequest> requests) {
    std::vector<std::size_t> handles;
    try {
        if (ring_) handles.reserve(requests.size());
    } catch (const std::bad_alloc&) {
        ring_.reset();  // short of memory: the single calls need none
    }
    if (!ring_) {
        for (auto& request : requests) request.result.handle = FileHandle();
        return;
    }
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].result.handle.valid()) handles.push_back(i);
    // Each handle gives its descriptor up only as its close is handed over, so
    // that whatever is not handed over is closed by its handle.
    std::vector<std::size_t> leftOver;
    std::vector<int> closing(requests.size(), -1);
    const DescriptorsClosed closedAtEnd(closing);
    leftOver.reserve(handles.size());
    if (!ring_->round(
            handles,
            [&](io_uring_sqe* sqe, std::size_t i) {
                closing[i] = Fd(requests[i].result.handle.release());
                io_uring_prep_close(sqe, closing[i]);
            },
            [&](std::size_t i, int) { closing[i] = -1; }, leftOver))
        ring_.reset();
}

#else  // no io_uring: the single calls

struct FileBatch::Ring {};

FileBatch::FileBatch(bool) {}
FileBatch::~FileBatch() = default;
bool FileBatch::overlapped() const { return false; }

void FileBatch::open(std::span<FileRequest> requests) {
    for (auto& request : requests) OpenOne(request);
}

void FileBatch::close(std::span<FileRequest> requests) {
    for (auto& request : requests) request.result.handle = FileHandle();
}

#endif

void FileBatch::AllowOverlapped(bool allowed) { overlappedAllowed = allowed; }

}  // namespace quorvane
