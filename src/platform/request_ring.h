#pragma once

#include <memory>
#include <span>

#include "platform/file_batch.h"

namespace quorvane {

// Many file requests in flight together, where the system has a way for it.
// A ring that fails is not used again.
class RequestRing {
  public:
    virtual ~RequestRing() = default;
    // Fills each request's result, as the single calls would; false when the
    // ring failed, with the requests it could not finish made with the single
    // calls.
    virtual bool open(std::span<FileRequest> requests) = 0;
    // Closes the files the requests opened; false when the ring failed, with
    // every file closed all the same.
    virtual bool close(std::span<FileRequest> requests) = 0;
};

// A ring for the calling thread, or none where the system has none or refuses
// one.
std::unique_ptr<RequestRing> MakeRequestRing();

}  // namespace quorvane
