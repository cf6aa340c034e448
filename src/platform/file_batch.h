#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/directory_handle.h"
#include "platform/file_handle.h"

namespace quorvane {

// One name to look up in a directory held open, as DirectoryHandle's
// openListed (a name listed as a file), openIfRegular (any name) or, below a
// top that no lookup may leave, openBelow does.
struct FileRequest {
    const DirectoryHandle* directory = nullptr;  // none: nothing is looked up
    const char* name = nullptr;
    bool listed = false;
    // Read the first bytes (up to kReadAheadBytes) of a regular file that is
    // opened, for the version reader.
    bool readAhead = false;
    // Where set, the name is looked up as openBelow(name, *top, *relative)
    // looks it up: a link is resolved beneath top.
    const DirectoryHandle* top = nullptr;
    const std::string* relative = nullptr;
    OpenedFile result;
};

// What the single calls give for a request.
OpenedFile OpenWithSingleCalls(const FileRequest& request);

class RequestRing;

// Looks up and opens the files of many requests at once. Where the system
// lets many requests be in flight together (a ring of them: io_uring on
// Linux), each file's next step goes in as soon as its last one is done: the
// kernel works on them in parallel and the cost of a system call is paid once
// for many files. Elsewhere, or when the system refuses, each request is made
// with the single calls. Either way a result is what the single call gives.
// One batch belongs to one thread.
class FileBatch {
  public:
    enum class Way : bool { OneByOne, Together };

    // OneByOne: every request is made with the single calls.
    explicit FileBatch(Way way = Way::Together);
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    void open(std::span<FileRequest> requests);
    // Closes the files the requests opened, all at once where it can.
    void close(std::span<FileRequest> requests);

    // Whether requests go together here (for tests and measurements).
    bool together() const { return ring_ != nullptr; }
    // Makes every batch made from now on take its requests one by one (or
    // lets them go together again), for tests and measurements; a comparison
    // asks for OneByOne batches where QUORVANE_IO_URING=off says so.
    static void AllowTogether(bool allowed);

  private:
    std::unique_ptr<RequestRing> ring_;
};

}  // namespace quorvane
