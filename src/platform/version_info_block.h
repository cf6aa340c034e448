#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/byte_view.h"

namespace quorvane {

// One string table of a version resource ("\StringFileInfo\<name>").
struct VersionStringTable {
    std::string name;
    // Language in the low 16 bits, code page in the high 16 bits, as a translation
    // entry holds them; empty when the name is not eight hexadecimal digits.
    std::optional<std::uint32_t> translation;
    std::vector<std::pair<std::string, std::string>> strings;  // key, value (UTF-8)

    // The value of the first string whose key matches without regard to case.
    const std::string* find(std::string_view key) const;
};

// What a VS_VERSIONINFO block holds that lookups need.
struct VersionInfo {
    std::optional<std::uint32_t> firstTranslation;  // "\VarFileInfo\Translation", entry 0
    std::vector<VersionStringTable> tables;         // of the first StringFileInfo, in file order

    // The first table of that language and code page, like a path lookup that
    // never backtracks to a later table of the same name.
    const VersionStringTable* findTable(std::uint32_t translation) const;
};

// Walks the block defensively: every length is checked against the block and
// its parent, alignment is relative to the start of the block, and a child of
// length 0 ends its parent's walk.
VersionInfo ParseVersionInfo(ByteView block);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quorvane
