/*
 * Turns a file's version resource into the nine trimmed values. The raw resource is parsed into a
 * VersionBlock, and the tables that the fall-back lists can reach are ranked once at that point,
 * so that each later query visits only tables the file really has. A block comes into being only
 * with a first translation entry, which is the one StringsOf asks for before any fall-back. A key
 * that is found nowhere ends as an empty string, not as an error.
 */
#include "version_resource/version_strings.h"

#include <algorithm>
#include <unordered_set>

#include "version_resource/pe_version_resource.h"

namespace quorvane {

// StringsOf writes the value found under each key straight through the member pointer beside it,
// so a new value needs only its field and its row here.
const std::array<VersionKey, 9> kVersionKeys = {{
    {"ProductVersion", &VersionStrings::ProductVersion},
    {"CompanyName", &VersionStrings::CompanyName},
    {"OriginalFilename", &VersionStrings::OriginalFilename},
    {"FileDescription", &VersionStrings::FileDescription},
    {"FileVersion", &VersionStrings::FileVersion},
    {"InternalName", &VersionStrings::InternalName},
    {"ProductName", &VersionStrings::ProductName},
    {"LegalCopyright", &VersionStrings::LegalCopyright},
    {"Comments", &VersionStrings::Comments},
}};

// The character sets and languages that the VERSIONINFO resource documentation
// lists, in its order.
const std::array<std::uint16_t, 12> kFallbackCodePages = {0,    932,  949,  950,  1200, 1250,
                                                          1251, 1252, 1253, 1254, 1255, 1256};

// The position in the list is the rank FallbackOrder uses, so moving an entry changes which table
// wins.
const std::array<std::uint16_t, 45> kFallbackLanguages = {
    0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C,
    0x040D, 0x040E, 0x040F, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418,
    0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0804, 0x0807, 0x0809,
    0x080A, 0x080C, 0x0810, 0x0813, 0x0814, 0x0816, 0x081A, 0x0C0C, 0x100C};

namespace {

// One lookup of "\StringFileInfo\<language><code page>\<key>".
std::optional<std::string> Lookup(const VersionInfo& info, std::uint32_t translation,
                                  std::string_view key) {
    const VersionStringTable* table = info.findTable(translation);
    if (!table) return std::nullopt;
    return info.value(*table, key);
}

}  // namespace

namespace {

template <std::size_t N>
std::optional<std::size_t> IndexIn(const std::array<std::uint16_t, N>& list, std::uint16_t value) {
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == value) return i;
    return std::nullopt;
}

// Trying all 540 pairs of the lists in order and taking the first table of a
// name that holds the key comes to this: the reachable tables, first of each
// name, ranked by code page and then language. Linear in the tables, however
// many a crafted file holds.
std::vector<std::size_t> FallbackOrder(const VersionInfo& info) {
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // rank, table index
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i < info.tables.size(); ++i) {
        const auto& translation = info.tables[i].translation;
        // insert fails for a name met before, which keeps the first table only, the same one
        // findTable would give.
        if (!translation || !seen.insert(*translation).second) continue;
        const auto codePage =
            IndexIn(kFallbackCodePages, static_cast<std::uint16_t>(*translation >> 16));
        const auto language =
            IndexIn(kFallbackLanguages, static_cast<std::uint16_t>(*translation & 0xFFFF));
        // Multiplying by the number of languages puts every language of one code page ahead of the
        // next code page. For 0x04B00409, code page 1200 has index 4 and language 0x0409 index 8,
        // so the rank is 4 * 45 + 8 = 188.
        if (codePage && language)
            ranked.emplace_back(*codePage * kFallbackLanguages.size() + *language, i);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::size_t> order;
    for (const auto& [rank, index] : ranked) order.push_back(index);
    return order;
}

std::optional<VersionBlock> BlockOf(std::optional<std::vector<std::uint8_t>> bytes) {
    if (!bytes) return std::nullopt;
    VersionBlock block;
    block.info = ParseVersionInfo(std::move(*bytes));
    if (!block.info.firstTranslation) return std::nullopt;
    block.translation = *block.info.firstTranslation;
    // Holds indexes, not pointers, so it stays valid when the block is moved or copied.
    block.fallbackOrder = FallbackOrder(block.info);
    return block;
}

VersionStrings StringsOf(const std::optional<VersionBlock>& block, VersionLookup lookup) {
    VersionStrings strings;
    if (!block) return strings;
    for (const auto& [key, field] : kVersionKeys) {
        std::string value;
        // The result can be ignored, as a failed query leaves value empty.
        if (lookup == VersionLookup::WithFallback) {
            QueryVersionValue(value, *block, key, block->translation);
        } else if (auto found = Lookup(block->info, block->translation, key)) {
            value = *found;
        }
        strings.*field = Trim(value);
    }
    return strings;
}

}  // namespace

std::optional<VersionBlock> LoadVersionBlock(const ByteSource& source, std::uint16_t userLanguage) {
    return BlockOf(ReadVersionResource(source, userLanguage));
}

bool QueryVersionValue(std::string& value, const VersionBlock& block, std::string_view key,
                       std::uint32_t translation) {
    // A key that is present with an empty value counts as found, so the fall-back tables are not
    // asked.
    if (auto found = Lookup(block.info, translation, key)) {
        value = std::move(*found);
        return true;
    }
    for (std::size_t index : block.fallbackOrder) {
        if (auto found = block.info.value(block.info.tables[index], key)) {
            value = std::move(*found);
            return true;
        }
    }
    value.clear();
    return false;
}

// Bytes are compared as unsigned, since with a signed char the bytes of a UTF-8 sequence would be
// negative and be cut off as blanks. In text of blanks alone, first reaches last and the result is
// empty.
std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
    return std::string(text.substr(first, last - first));
}

VersionStrings VersionStringsOf(const ByteSource& source, VersionLookup lookup,
                                std::uint16_t userLanguage) {
    return StringsOf(LoadVersionBlock(source, userLanguage), lookup);
}

}  // namespace quorvane
