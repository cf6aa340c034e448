#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/file_handle.h"

namespace quorvane {

// The bytes of the version resource (RT_VERSION) of a PE32 or PE32+ file of the
// given size, or nothing when the file is no such file, has no version
// resource, or is malformed anywhere on the way. Reads the headers, the section
// table, the resource directory entries on the way and the resource itself,
// as the Windows loader would map them, nothing else.
//
// Where the resource is held in several languages, the one the loader gives a
// user of that interface language (a Windows language identifier): language
// neutral, the user's language, its primary language without a sublanguage,
// U.S. English, and else the first. Without one, the user's as the system
// names it (UserInterfaceLanguage).
std::optional<std::vector<std::uint8_t>> ReadVersionResource(const FileHandle& file,
                                                             std::uint64_t size);
std::optional<std::vector<std::uint8_t>> ReadVersionResource(const FileHandle& file,
                                                             std::uint64_t size,
                                                             std::uint16_t userLanguage);

}  // namespace quorvane
