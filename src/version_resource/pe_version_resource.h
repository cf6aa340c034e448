#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "version_resource/byte_source.h"

namespace quorvane {

// How much the reader reads first, from the start of the source: the headers
// and the section table of a usual PE file.
inline constexpr std::size_t kPeHeadBytes = 1024;

// The bytes of the version resource (RT_VERSION, ID 1) of a PE32 or PE32+
// file, or nothing when the source is no such file, has no version resource
// of ID 1 (the only one the Windows loader takes), or is malformed anywhere on
// the way. Reads the headers, the section table, the resource directory
// entries on the way and the resource itself, as the Windows loader would map
// them, nothing else.
//
// Where the resource is held in several languages, the one the loader gives a
// user of that interface language (a Windows language identifier): language
// neutral, the user's language, its primary language without a sublanguage,
// U.S. English, and else the first.
std::optional<std::vector<std::uint8_t>> ReadVersionResource(const ByteSource& source,
                                                             std::uint16_t userLanguage);

}  // namespace quorvane
