#include "platform/request_ring.h"

#ifdef QUORVANE_HAVE_IO_URING

#include <fcntl.h>
#include <liburing.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "platform/posix/found_file.h"
#include "platform/posix/head_reads.h"
#include "platform/posix/stat_status.h"

namespace quorvane {
namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

// What is being done to one request's file. A name listed as a file is
// opened first and looked at through its descriptor, both in the ring: the
// look goes to a worker thread of the kernel, which costs less, all told,
// than a system call of its own for every file. Any other name, and one below
// a top that no lookup may leave, is looked up first (found as a path only,
// which opens no device and waits for no FIFO), looked at through that
// descriptor by a single call, and, when it is a regular file, opened through
// that descriptor, never by its name again: what is renamed over the name
// meanwhile cannot lend the file its facts. Below such a top no link is
// followed from the request's directory: a link is left to the single calls,
// which resolve it beneath the top.
//
// On a file system across a network or in user space every request is a
// round trip that waits, so each goes straight to a kernel worker (a first
// try that may not wait only asks the share once more), and the found path's
// status is taken in the ring too. There a read through the ring asks a FUSE
// file system for the file's attributes twice, a plain read once: the first
// bytes are read on threads instead (ReadHeadsOnThreads).
enum class Step : unsigned char {
    Open,           // a listed name: opened by its name
    LookAtOpened,   // the opened file's status, through its descriptor
    LookUp,         // any other name: found by its name, as a path
    LookAtFound,    // the found path's status, through its descriptor: by a
                    // single call on a local disk, in the ring elsewhere
    OpenFound,      // a regular file found: opened through the found path
    LetGoOfFound,   // the found path's descriptor closed
    ReadHead,       // the opened file's first bytes read
    Done,           // its result is filled
    BySingleCalls,  // left to the single calls
};

bool Local(const FileRequest& request) {
    return request.directory->fileSystem() == FileSystemKind::Local;
}

Step FirstStep(const FileRequest& request) {
    if (!request.directory || !request.directory->valid()) return Step::Done;
    return request.listed && !request.top ? Step::Open : Step::LookUp;
}

// One request on its way through the steps.
struct Progress {
    Step step = Step::Done;
    int fd = -1;                  // opened, not yet handed to the result
    struct statx status {};       // the opened or found file's, as the ring gives it
    posix::DescriptorPath found;  // the found path's, to open its file by
    std::vector<std::uint8_t> head;
};

// Closes, as it goes, each descriptor not handed on.
class DescriptorsClosed {
  public:
    explicit DescriptorsClosed(std::vector<Progress>& progress) : progress_(progress) {}
    ~DescriptorsClosed() {
        for (Progress& p : progress_)
            if (p.fd >= 0) ::close(std::exchange(p.fd, -1));
    }
    DescriptorsClosed(const DescriptorsClosed&) = delete;
    DescriptorsClosed& operator=(const DescriptorsClosed&) = delete;

  private:
    std::vector<Progress>& progress_;
};

class IoUring final : public RequestRing {
  public:
    static constexpr unsigned kEntries = 256;
    static constexpr unsigned kBlockingWorkers = 64;

    static std::unique_ptr<RequestRing> Make() {
        auto made = std::make_unique<IoUring>();
        if (io_uring_queue_init(kEntries, &made->ring_, 0) != 0) return nullptr;
        made->initialised_ = true;
        io_uring_probe* probe = io_uring_get_probe_ring(&made->ring_);
        const bool supported = probe && io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
                               io_uring_opcode_supported(probe, IORING_OP_STATX) &&
                               io_uring_opcode_supported(probe, IORING_OP_READ) &&
                               io_uring_opcode_supported(probe, IORING_OP_CLOSE);
        if (probe) io_uring_free_probe(probe);
        if (!supported) return nullptr;
        // The kernel's workers wait for the requests that block, such as a
        // lookup on a cold disk or a share; by default there are four a core,
        // too few to hide the latency of a share. Older kernels keep their
        // default.
        unsigned workers[2] = {kBlockingWorkers, 0};
        io_uring_register_iowq_max_workers(&made->ring_, workers);
        return made;
    }
    ~IoUring() override {
        if (initialised_) io_uring_queue_exit(&ring_);
    }

    bool open(std::span<FileRequest> requests) override;
    bool close(std::span<FileRequest> requests) override;

  private:
    // Runs the steps of the requests in ready (reserved for every request):
    // prepare(sqe, i) hands request i's step to the kernel, complete(i,
    // result) takes its result and says whether the request has a next step,
    // which goes in at once. False when the ring failed; it must not be used
    // again, and the requests whose step was not done are added to
    // unfinished (reserved likewise). Nothing is left in flight when it
    // returns, nor when prepare or complete throws: what was handed to the
    // kernel is waited for first, since it writes into the caller's buffers.
    template <class Prepare, class Complete>
    bool run(std::size_t count, std::vector<std::size_t>& ready, Prepare prepare, Complete complete,
             std::vector<std::size_t>& unfinished);

    io_uring ring_{};
    bool initialised_ = false;
};

template <class Prepare, class Complete>
bool IoUring::run(std::size_t count, std::vector<std::size_t>& ready, Prepare prepare,
                  Complete complete, std::vector<std::size_t>& unfinished) {
    std::vector<bool> inKernel(count, false);
    std::size_t inFlight = 0;
    bool failed = false;
    std::exception_ptr thrown;
    while ((!failed && !thrown && !ready.empty()) || inFlight > 0) {
        if (!failed) {
            while (!thrown && !ready.empty()) {
                io_uring_sqe* sqe = io_uring_get_sqe(&ring_);
                if (!sqe) break;
                const std::size_t i = ready.back();
                ready.pop_back();
                try {
                    prepare(sqe, i);
                } catch (...) {
                    thrown = std::current_exception();
                    io_uring_prep_nop(sqe);  // an entry taken cannot be given back
                }
                io_uring_sqe_set_data64(sqe, i);
                inKernel[i] = true;
                ++inFlight;
            }
            int submitted = 0;
            do {
                submitted = io_uring_submit_and_wait(&ring_, 1);
            } while (submitted == -EINTR || submitted == -EAGAIN || submitted == -EBUSY);
            if (submitted < 0) {
                failed = true;
                inFlight -= io_uring_sq_ready(&ring_);  // never handed to the kernel
            }
        }
        // Takes what has finished; after a failure, waits for all in flight.
        while (inFlight > 0) {
            io_uring_cqe* cqe = nullptr;
            const int waited =
                failed ? io_uring_wait_cqe(&ring_, &cqe) : io_uring_peek_cqe(&ring_, &cqe);
            if (waited == -EINTR || (failed && (waited == -EAGAIN || waited == -EBUSY))) continue;
            if (waited != 0 || !cqe) break;
            const std::size_t i = io_uring_cqe_get_data64(cqe);
            const int result = cqe->res;
            io_uring_cqe_seen(&ring_, cqe);
            --inFlight;
            inKernel[i] = false;
            if (thrown) continue;
            try {
                if (complete(i, result)) ready.push_back(i);
            } catch (...) {
                thrown = std::current_exception();
            }
        }
        if (failed && inFlight > 0) std::abort();  // buffers still in the kernel's hands
    }
    if (thrown) std::rethrow_exception(thrown);
    if (failed) {
        // What was never handed over, and what was handed over with the ring
        // then failing before it was taken.
        for (std::size_t i = 0; i < count; ++i)
            if (inKernel[i]) unfinished.push_back(i);
        unfinished.insert(unfinished.end(), ready.begin(), ready.end());
    }
    return !failed;
}

bool IoUring::open(std::span<FileRequest> requests) {
    std::vector<Progress> progress(requests.size());
    // Closes what is still open however this ends, a shortage of memory too.
    const DescriptorsClosed closedAtEnd(progress);
    std::vector<std::size_t> ready, bySingleCalls, headsOnThreads;
    ready.reserve(requests.size());
    bySingleCalls.reserve(requests.size());
    headsOnThreads.reserve(requests.size());
    for (std::size_t i = requests.size(); i-- > 0;) {  // the first taken first
        requests[i].result = OpenedFile();
        progress[i].step = FirstStep(requests[i]);
        if (progress[i].step != Step::Done) ready.push_back(i);
    }

    const auto leaveToSingleCalls = [&](std::size_t i) {
        progress[i].step = Step::BySingleCalls;
        bySingleCalls.push_back(i);
        return false;
    };
    const auto done = [&](std::size_t i) {
        progress[i].step = Step::Done;
        return false;
    };
    const auto readHeadIfWanted = [&](std::size_t i) {
        const OpenedFile& file = requests[i].result;
        if (!requests[i].readAhead || !file.handle.valid() || file.status.length <= 0)
            return done(i);
        if (requests[i].directory->fileSystem() == FileSystemKind::UserSpace) {
            headsOnThreads.push_back(i);
            return done(i);
        }
        progress[i].step = Step::ReadHead;
        return true;
    };

    const auto lookAtOpened = [&](std::size_t i) {
        Progress& p = progress[i];
        OpenedFile& file = requests[i].result;
        file.status = posix::StatusOf(p.status);
        if (file.status.kind != FileKind::Regular) {
            ::close(std::exchange(p.fd, -1));
            return done(i);
        }
        file.handle = FileHandle(std::exchange(p.fd, -1));
        return readHeadIfWanted(i);
    };
    const auto lookedAtFound = [&](std::size_t i, const auto& st, mode_t mode) {
        Progress& p = progress[i];
        if (S_ISLNK(mode)) return leaveToSingleCalls(i);
        requests[i].result.status = posix::StatusOf(st);
        if (S_ISREG(mode)) {
            p.found = posix::DescriptorPath(p.fd);
            p.step = Step::OpenFound;
        } else {
            p.step = Step::LetGoOfFound;
        }
        return true;
    };
    const auto lookAtFound = [&](std::size_t i) {
        Progress& p = progress[i];
        p.step = Step::LookAtFound;
        if (!Local(requests[i])) return true;  // in the ring
        struct stat st {};
        if (fstat(p.fd, &st) != 0) return leaveToSingleCalls(i);
        return lookedAtFound(i, st, st.st_mode);
    };

    const bool working = run(
        requests.size(), ready,
        [&](io_uring_sqe* sqe, std::size_t i) {
            const FileRequest& request = requests[i];
            Progress& p = progress[i];
            const int directory = Fd(request.directory->native());
            switch (p.step) {
                case Step::Open:
                    io_uring_prep_openat(sqe, directory, request.name, posix::kReadFlags, 0);
                    break;
                case Step::LookUp:
                    io_uring_prep_openat(sqe, directory, request.name,
                                         O_PATH | O_CLOEXEC | (request.top ? O_NOFOLLOW : 0), 0);
                    break;
                case Step::OpenFound:
                    io_uring_prep_openat(sqe, AT_FDCWD, p.found.text, posix::kReadFlags, 0);
                    break;
                case Step::LetGoOfFound:
                    io_uring_prep_close(sqe, p.fd);
                    break;
                case Step::ReadHead:
                    p.head.resize(static_cast<std::size_t>(std::min<std::int64_t>(
                        request.result.status.length, static_cast<std::int64_t>(kReadAheadBytes))));
                    io_uring_prep_read(sqe, Fd(request.result.handle.native()), p.head.data(),
                                       static_cast<unsigned>(p.head.size()), 0);
                    break;
                case Step::LookAtOpened:
                case Step::LookAtFound:
                    io_uring_prep_statx(sqe, p.fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &p.status);
                    break;
                case Step::Done:
                case Step::BySingleCalls:
                    io_uring_prep_nop(sqe);
                    break;
            }
            if (!Local(request)) sqe->flags |= IOSQE_ASYNC;
        },
        [&](std::size_t i, int result) {
            OpenedFile& file = requests[i].result;
            Progress& p = progress[i];
            switch (p.step) {
                case Step::Open:
                    if (result < 0) return leaveToSingleCalls(i);  // its status from its name
                    p.fd = result;
                    p.step = Step::LookAtOpened;
                    return true;
                case Step::LookUp:
                    if (result < 0) {
                        if (!posix::MeansNoSuchFile(-result)) file.error = SystemError(-result);
                        return done(i);
                    }
                    p.fd = result;
                    return lookAtFound(i);
                case Step::OpenFound:
                    // No /proc: the single calls open the name again.
                    if (result == -ENOENT) return leaveToSingleCalls(i);
                    if (result >= 0)
                        file.handle = FileHandle(result);
                    else
                        file.openError = SystemError(-result);
                    p.step = Step::LetGoOfFound;
                    return true;
                case Step::LetGoOfFound:
                    p.fd = -1;  // closed, whatever the result says
                    return readHeadIfWanted(i);
                case Step::ReadHead:
                    // A failed read is left to the reader, which reads again
                    // and meets the error itself.
                    if (result >= 0) {
                        p.head.resize(static_cast<std::size_t>(result));
                        file.handle.setReadAhead(std::move(p.head));
                    }
                    return done(i);
                case Step::LookAtOpened:
                    if (result < 0) return leaveToSingleCalls(i);
                    return lookAtOpened(i);
                case Step::LookAtFound:
                    if (result < 0) return leaveToSingleCalls(i);
                    return lookedAtFound(i, p.status, static_cast<mode_t>(p.status.stx_mode));
                case Step::Done:
                case Step::BySingleCalls:
                    break;
            }
            return false;
        },
        bySingleCalls);

    for (std::size_t i : bySingleCalls) {
        if (progress[i].fd >= 0) ::close(std::exchange(progress[i].fd, -1));
        requests[i].result = OpenWithSingleCalls(requests[i]);
    }
    posix::ReadHeadsOnThreads(requests, headsOnThreads);
    return working;
}

bool IoUring::close(std::span<FileRequest> requests) {
    std::vector<std::size_t> handles, unfinished;
    std::vector<Progress> closing(requests.size());
    const DescriptorsClosed closedAtEnd(closing);
    handles.reserve(requests.size());
    unfinished.reserve(requests.size());
    for (std::size_t i = requests.size(); i-- > 0;)
        if (requests[i].result.handle.valid()) handles.push_back(i);
    // Each handle gives its descriptor up only as its close is handed over, so
    // that whatever is not handed over is closed by its handle.
    const bool working = run(
        requests.size(), handles,
        [&](io_uring_sqe* sqe, std::size_t i) {
            closing[i].fd = Fd(requests[i].result.handle.release());
            io_uring_prep_close(sqe, closing[i].fd);
            if (!Local(requests[i])) sqe->flags |= IOSQE_ASYNC;
        },
        [&](std::size_t i, int) {
            closing[i].fd = -1;
            return false;
        },
        unfinished);
    if (!working)
        for (auto& request : requests) request.result.handle = FileHandle();
    return working;
}

}  // namespace

std::unique_ptr<RequestRing> MakeRequestRing() { return IoUring::Make(); }

}  // namespace quorvane

#else  // no io_uring: the single calls

namespace quorvane {

std::unique_ptr<RequestRing> MakeRequestRing() { return nullptr; }

}  // namespace quorvane

#endif
