#include "platform/posix/head_reads.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace quorvane::posix {
namespace {

// Enough reads in flight, beside the other threads' own, to hide a share's
// latency without a crowd of threads.
constexpr std::size_t kReaders = 8;

}  // namespace

void ReadHeadsOnThreads(std::span<FileRequest> requests, std::span<const std::size_t> which) {
    std::vector<std::vector<std::uint8_t>> heads(which.size());
    for (std::size_t k = 0; k < which.size(); ++k)
        heads[k].resize(static_cast<std::size_t>(std::min<std::int64_t>(
            requests[which[k]].result.status.length, static_cast<std::int64_t>(kReadAheadBytes))));
    std::vector<ssize_t> got(which.size(), -1);
    std::atomic<std::size_t> next{0};
    const auto readAll = [&]() noexcept {
        for (std::size_t k; (k = next.fetch_add(1)) < which.size();) {
            const int fd = static_cast<int>(requests[which[k]].result.handle.native());
            ssize_t n = 0;
            do {
                n = pread(fd, heads[k].data(), heads[k].size(), 0);
            } while (n < 0 && errno == EINTR);
            got[k] = n;
        }
    };

    std::vector<std::thread> readers;
    readers.reserve(kReaders);
    try {
        while (readers.size() + 1 < std::min(kReaders, which.size())) readers.emplace_back(readAll);
    } catch (const std::exception&) {
        // No more threads to be had: those there are, this one among them,
        // read all the same.
    }
    readAll();
    for (std::thread& reader : readers) reader.join();

    for (std::size_t k = 0; k < which.size(); ++k) {
        if (got[k] < 0) continue;
        heads[k].resize(static_cast<std::size_t>(got[k]));
        requests[which[k]].result.handle.setReadAhead(std::move(heads[k]));
    }
}

}  // namespace quorvane::posix
