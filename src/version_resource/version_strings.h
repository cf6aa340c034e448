#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "version_resource/byte_source.h"
#include "version_resource/version_info_block.h"

namespace quorvane {

// The nine values of a file's version information, trimmed, in UTF-8.
struct VersionStrings {
    std::string ProductVersion;
    std::string CompanyName;
    std::string OriginalFilename;
    std::string FileDescription;
    std::string FileVersion;
    std::string InternalName;
    std::string ProductName;
    std::string LegalCopyright;
    std::string Comments;

    bool operator==(const VersionStrings&) const = default;
};

// The keys in field order, each with its field.
struct VersionKey {
    std::string_view key;
    std::string VersionStrings::*field;
};
extern const std::array<VersionKey, 9> kVersionKeys;

// The lists a value is looked up in when the file's own translation lacks it:
// code pages outside, languages inside, in this order.
extern const std::array<std::uint16_t, 12> kFallbackCodePages;
extern const std::array<std::uint16_t, 45> kFallbackLanguages;

// A file's version information with its first translation entry (language in
// the low 16 bits, code page in the high 16 bits).
struct VersionBlock {
    VersionInfo info;
    std::uint32_t translation = 0;
    // The tables the fall-back lists can reach, in the order the lists try
    // them (code page outside, language inside), each name once: indexes
    // into info.tables.
    std::vector<std::size_t> fallbackOrder;
};

// Nothing when the source has no readable version information or no
// translation table. Where the resource is held in several languages, the one
// the loader gives a user of that language (see ReadVersionResource).
std::optional<VersionBlock> LoadVersionBlock(const ByteSource& source, std::uint16_t userLanguage);

// Looks the key up under the given translation, then through the fall-back
// lists; true with the value, or false with value empty.
bool QueryVersionValue(std::string& value, const VersionBlock& block, std::string_view key,
                       std::uint32_t translation);

// Leading and trailing bytes of value 0x20 or less removed.
std::string Trim(std::string_view text);

enum class VersionLookup {
    WithFallback,          // the comparison's and the panes' reader
    FirstTranslationOnly,  // the data file's and the save dialog's reader
};

// The nine values of the source's version information (all empty where it
// has none).
VersionStrings VersionStringsOf(const ByteSource& source, VersionLookup lookup,
                                std::uint16_t userLanguage);

}  // namespace quorvane
