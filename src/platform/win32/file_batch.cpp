#include "platform/file_batch.h"

namespace quorvane {

// Windows takes each request with the single calls; the threads of a
// comparison give it its parallel requests.
struct FileBatch::Ring {};

FileBatch::FileBatch(bool) {}
FileBatch::~FileBatch() = default;
bool FileBatch::overlapped() const { return false; }
void FileBatch::AllowOverlapped(bool) {}

void FileBatch::open(std::span<FileRequest> requests) {
    for (auto& request : requests) request.result = OpenWithSingleCalls(request);
}

void FileBatch::close(std::span<FileRequest> requests) {
    for (auto& request : requests) request.result.handle = FileHandle();
}

}  // namespace quorvane
