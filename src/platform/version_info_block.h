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
    // A string of the table: its key, and where its UTF-16 value lies in the
    // block (it ends at its first zero unit or at valueEnd). Values are turned
    // into text only when asked for.
    struct Entry {
        std::string key;
        std::size_t valueStart = 0;
        std::size_t valueEnd = 0;
    };

    std::string name;
    // Language in the low 16 bits, code page in the high 16 bits, as a translation
    // entry holds them; empty when the name is not eight hexadecimal digits.
    std::optional<std::uint32_t> translation;
    std::vector<Entry> entries;

    // The first entry whose key matches without regard to case.
    const Entry* find(std::string_view key) const;
};

// What a VS_VERSIONINFO block holds that lookups need, with the block itself.
struct VersionInfo {
    std::vector<std::uint8_t> block;
    std::optional<std::uint32_t> firstTranslation;  // "\VarFileInfo\Translation", entry 0
    std::vector<VersionStringTable> tables;         // of the first StringFileInfo, in file order

    // The first table of that language and code page, like a path lookup that
    // never backtracks to a later table of the same name.
    const VersionStringTable* findTable(std::uint32_t translation) const;
    // The value of an entry, in UTF-8.
    std::string value(const VersionStringTable::Entry& entry) const;
    // The value of the key in the table, if the table holds it.
    std::optional<std::string> value(const VersionStringTable& table, std::string_view key) const;
};

// Walks the block defensively: every length is checked against the block and
// its parent, alignment is relative to the start of the block, and a child of
// length 0 ends its parent's walk.
VersionInfo ParseVersionInfo(std::vector<std::uint8_t> block);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quorvane
