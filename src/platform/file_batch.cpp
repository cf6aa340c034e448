/*
 * Serves each batch of requests through a ring where one could be made, else one request after
 * another. When a ring call returns false the ring is dropped, and later calls on that batch use
 * the single calls.
 */
#include "platform/file_batch.h"

#include <atomic>
#include <new>

#include "platform/request_ring.h"

namespace quorvane {
namespace {

// Read only as a batch is constructed, so a change leaves existing batches as they are.
std::atomic<bool> togetherAllowed{true};

}  // namespace

OpenedFile OpenWithSingleCalls(const FileRequest& request) {
    if (!request.directory) return {};
    // A top takes precedence over listed, and relative must then be set as well.
    if (request.top)
        return request.directory->openBelow(request.name, *request.top, *request.relative);
    return request.listed ? request.directory->openListed(request.name)
                          : request.directory->openIfRegular(request.name);
}

FileBatch::FileBatch(Way way) {
    if (way == Way::OneByOne || !togetherAllowed) return;
    try {
        ring_ = MakeRequestRing();
    } catch (const std::bad_alloc&) {
        // Short of memory: the single calls need none of their own.
    }
}

// Defined here because unique_ptr needs the complete RequestRing to delete it.
FileBatch::~FileBatch() = default;

void FileBatch::open(std::span<FileRequest> requests) {
    if (ring_) {
        if (!ring_->open(requests)) ring_.reset();
        return;
    }
    for (auto& request : requests) request.result = OpenWithSingleCalls(request);
}

void FileBatch::close(std::span<FileRequest> requests) {
    if (ring_) {
        if (!ring_->close(requests)) ring_.reset();
        return;
    }
    for (auto& request : requests) request.result.handle = FileHandle();
}

void FileBatch::AllowTogether(bool allowed) { togetherAllowed = allowed; }

}  // namespace quorvane
