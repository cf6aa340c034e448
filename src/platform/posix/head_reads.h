#pragma once

#include <cstddef>
#include <span>

#include "platform/file_batch.h"

namespace quorvane::posix {

// Reads the first bytes of the files that the requests at the indices given
// have opened (up to kReadAheadBytes, as FileRequest::readAhead asks) into
// their handles, a few files at once on threads of their own. For a file
// system that answers every request slowly and that a read through the ring
// asks for more than a plain read does. A read that fails is left to the
// reader, which reads again and meets the error itself.
void ReadHeadsOnThreads(std::span<FileRequest> requests, std::span<const std::size_t> which);

}  // namespace quorvane::posix
