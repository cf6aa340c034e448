#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {

// The bytes of the version resource (RT_VERSION) of a PE32 or PE32+ file open
// at fd, or nothing when the file is no such file, has no version resource, or
// is malformed anywhere on the way. Reads the headers, the section table, the
// resource directory entries on the way and the resource itself, nothing else.
std::optional<std::vector<std::uint8_t>> ReadVersionResource(int fd);
// The same for a regular file whose size is known already, saving a stat.
std::optional<std::vector<std::uint8_t>> ReadVersionResource(int fd, std::uint64_t size);

}  // namespace quorvane
