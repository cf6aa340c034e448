#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/file_facts.h"
#include "platform/file_handle.h"

namespace quorvane {

// Asked now and then by long work: true once it should stop.
using Stopping = std::function<bool()>;

// The memory one thread reads contents into, kept for its next files; taken
// only when contents are read.
class ContentBuffers {
  public:
    // How much of a file is read at once: small enough that a stop is seen
    // within a few milliseconds, large enough that a read's cost is paid rarely.
    static constexpr std::size_t kPiece = 256 * 1024;

    std::uint8_t* first();
    std::uint8_t* second();

  private:
    std::unique_ptr<std::uint8_t[]> first_;
    std::unique_ptr<std::uint8_t[]> second_;
};

// What a comparison of two files' bytes found.
struct ComparedContents {
    bool same = false;
    // Each side's SHA-256 (lowercase hex): where the bytes differ, and for
    // bytes found the same only where it was asked for (then both are one hash).
    std::string hashA;
    std::string hashB;
};

// Reads two opened files whose measured lengths are equal, a piece at a time,
// and compares their bytes; a pair that differs is read again for its hashes.
// Throws FileReadError, naming the file, when one cannot be read to its end as
// the one state it was opened in: an error of the system, fewer bytes or more
// than its measured length, or a status after the read (length, last write)
// other than the one it was opened with; ResourceError when the system ran
// short. Throws ComparisonStopped once stopping() holds, which it asks before
// every piece.
ComparedContents CompareContents(const OpenedFile& a, const FilePlace& placeA, const OpenedFile& b,
                                 const FilePlace& placeB, bool hashesOfSame,
                                 ContentBuffers& buffers, const Stopping& stopping);

// The SHA-256 (lowercase hex) of an opened file's bytes, read as
// CompareContents reads them, with the same errors.
std::string ContentHashOf(const OpenedFile& file, const FilePlace& place, ContentBuffers& buffers,
                          const Stopping& stopping);

}  // namespace quorvane
