#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "version_resource/byte_view.h"

namespace quorvane {

// One string table of a version resource ("\StringFileInfo\<name>"): where its
// strings lie in the block. They are walked only when a key is looked up, and
// keys are compared where they lie, so that a block of thousands of tables
// costs no more than its bytes.
struct VersionStringTable {
    // Language in the low 16 bits, code page in the high 16 bits, as a
    // translation entry holds them; empty when the name is not eight
    // hexadecimal digits.
    std::optional<std::uint32_t> translation;
    std::size_t stringsStart = 0;
    std::size_t end = 0;
};

struct VersionString {
    std::string key;
    std::string value;
};

// What a VS_VERSIONINFO block holds that lookups need, with the block itself.
struct VersionInfo {
    std::vector<std::uint8_t> block;
    std::optional<std::uint32_t> firstTranslation;  // "\VarFileInfo\Translation", entry 0
    std::vector<VersionStringTable> tables;         // of the first StringFileInfo, in file order

    // The first table of that language and code page, like a path lookup that
    // never backtracks to a later table of the same name.
    const VersionStringTable* findTable(std::uint32_t translation) const;
    // The value, in UTF-8, of the table's first string whose key matches
    // ASCII letter case aside; nothing when it has none.
    std::optional<std::string> value(const VersionStringTable& table, std::string_view key) const;
    // Every string of the table, in order.
    std::vector<VersionString> strings(const VersionStringTable& table) const;
};

// Walks the block defensively: every length is checked against the block and
// its parent, alignment is relative to the start of the block, and a child of
// length 0 ends its parent's walk.
VersionInfo ParseVersionInfo(std::vector<std::uint8_t> block);

}  // namespace quorvane
