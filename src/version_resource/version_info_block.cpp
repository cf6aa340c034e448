#include "version_resource/version_info_block.h"

#include <algorithm>

#include "version_resource/utf16.h"
#include "version_resource/version_block_structures.h"

namespace quorvane {
namespace {

using version_block::NodeHeader;
using version_block::TranslationEntry;

constexpr std::size_t kUnitSize = 2;        // one UTF-16 unit
constexpr std::size_t kTableNameUnits = 8;  // language and code page in hexadecimal

// Values and children start on 32-bit boundaries, counted from the start of
// the block.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// One node's place in the block; its key stays UTF-16 where it lies.
struct Node {
    std::size_t end = 0;   // one past the node's last byte, clipped to its parent
    std::size_t next = 0;  // where the next sibling starts
    std::uint16_t valueLength = 0;
    std::size_t keyStart = 0;
    std::size_t keyUnits = 0;    // without its terminating zero
    std::size_t valueStart = 0;  // aligned start of the value
};

// The number of UTF-16 units from offset up to the first zero unit, never
// past end; nothing when no zero unit comes before end.
std::optional<std::size_t> UnitsUntilZero(const ByteView& block, std::size_t offset,
                                          std::size_t end) {
    for (std::size_t at = offset; at + kUnitSize <= end; at += kUnitSize) {
        const auto unit = block.u16(at);
        if (!unit) return std::nullopt;
        if (*unit == 0) return (at - offset) / kUnitSize;
    }
    return std::nullopt;
}

// The units from start, which the walk has found inside the block, in UTF-8.
std::string Utf8Of(const ByteView& block, std::size_t start, std::size_t units) {
    Utf8FromUtf16 text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = block.u16(start + kUnitSize * i);
        if (!unit) break;
        text.append(*unit);
    }
    return text.take();
}

std::optional<Node> ReadNode(const ByteView& block, std::size_t offset, std::size_t limit) {
    if (offset > limit || limit - offset < NodeHeader::kSize) return std::nullopt;
    const auto header = NodeHeader::Read(block, offset);
    // A length too short for the header includes the zero length that ends a walk.
    if (!header || header->length < NodeHeader::kSize) return std::nullopt;
    Node node;
    node.end = std::min<std::size_t>(offset + header->length, limit);
    node.next = Align4(offset + header->length);
    node.valueLength = header->valueLength;
    node.keyStart = offset + NodeHeader::kSize;
    const auto units = UnitsUntilZero(block, node.keyStart, node.end);
    if (!units) return std::nullopt;
    node.keyUnits = *units;
    node.valueStart = Align4(node.keyStart + kUnitSize * (node.keyUnits + 1));
    return node;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EqualAsciiCaseAside(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The node's key is this UTF-8 key, ASCII letter case aside. The keys looked
// up are ASCII, and those are compared where they lie.
bool KeyIs(const ByteView& block, const Node& node, std::string_view key) {
    if (!IsAscii(key)) return EqualAsciiCaseAside(Utf8Of(block, node.keyStart, node.keyUnits), key);
    if (node.keyUnits != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto unit = block.u16(node.keyStart + kUnitSize * i);
        if (!unit || *unit >= 0x80 || LowerAscii(static_cast<char>(*unit)) != LowerAscii(key[i]))
            return false;
    }
    return true;
}

// Calls visit(node) for each child that starts at first and lies inside
// parentEnd, until visit gives false.
template <typename Visit>
void ForEachChild(const ByteView& block, std::size_t first, std::size_t parentEnd, Visit visit) {
    std::size_t offset = first;
    while (offset < parentEnd) {
        auto child = ReadNode(block, offset, parentEnd);
        if (!child || !visit(*child)) return;
        offset = child->next;
    }
}

std::size_t ChildrenStart(const Node& node, std::size_t valueBytes) {
    return Align4(node.valueStart + valueBytes);
}

std::optional<std::uint32_t> ParseTableName(const ByteView& block, const Node& node) {
    if (node.keyUnits != kTableNameUnits) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kTableNameUnits; ++i) {
        const auto unit = block.u16(node.keyStart + kUnitSize * i);
        if (!unit) return std::nullopt;
        const std::uint16_t c = *unit;
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | digit;
    }
    // The name is the language then the code page; a translation entry holds the
    // language in its low half.
    return (value >> 16) | ((value & 0xFFFF) << 16);
}

// A string's value ends at its first zero unit, or at the end of its node: the
// declared length is in 16-bit units but unreliable in the wild.
std::string ValueOf(const ByteView& block, const Node& node) {
    const std::size_t end = node.valueLength == 0 ? node.valueStart : node.end;
    if (node.valueStart >= end) return {};
    const std::size_t units =
        UnitsUntilZero(block, node.valueStart, end).value_or((end - node.valueStart) / kUnitSize);
    return Utf8Of(block, node.valueStart, units);
}

}  // namespace

const VersionStringTable* VersionInfo::findTable(std::uint32_t translation) const {
    for (const auto& table : tables) {
        if (table.translation == translation) return &table;
    }
    return nullptr;
}

std::optional<std::string> VersionInfo::value(const VersionStringTable& table,
                                              std::string_view key) const {
    const ByteView view(block);
    std::optional<std::string> found;
    ForEachChild(view, table.stringsStart, table.end, [&](const Node& string) {
        if (!KeyIs(view, string, key)) return true;
        found = ValueOf(view, string);
        return false;
    });
    return found;
}

std::vector<VersionString> VersionInfo::strings(const VersionStringTable& table) const {
    const ByteView view(block);
    std::vector<VersionString> all;
    ForEachChild(view, table.stringsStart, table.end, [&](const Node& string) {
        all.push_back({Utf8Of(view, string.keyStart, string.keyUnits), ValueOf(view, string)});
        return true;
    });
    return all;
}

VersionInfo ParseVersionInfo(std::vector<std::uint8_t> bytes) {
    VersionInfo info;
    info.block = std::move(bytes);
    const ByteView block(info.block);
    auto root = ReadNode(block, 0, block.size());
    if (!root) return info;
    bool seenStrings = false;
    bool seenVars = false;
    // The root's value is the fixed file information, measured in bytes.
    ForEachChild(block, ChildrenStart(*root, root->valueLength), root->end, [&](const Node& child) {
        if (!seenStrings && KeyIs(block, child, version_block::kStringFileInfoKey)) {
            seenStrings = true;
            ForEachChild(
                block, ChildrenStart(child, child.valueLength), child.end, [&](const Node& table) {
                    info.tables.push_back({ParseTableName(block, table),
                                           ChildrenStart(table, table.valueLength), table.end});
                    return true;
                });
        } else if (!seenVars && KeyIs(block, child, version_block::kVarFileInfoKey)) {
            seenVars = true;
            ForEachChild(block, ChildrenStart(child, child.valueLength), child.end,
                         [&](const Node& var) {
                             if (!KeyIs(block, var, version_block::kTranslationKey)) return true;
                             // A Var's value length counts bytes.
                             if (var.valueLength >= TranslationEntry::kSize &&
                                 var.valueStart + TranslationEntry::kSize <= var.end) {
                                 if (auto entry = TranslationEntry::Read(block, var.valueStart))
                                     info.firstTranslation = entry->packed();
                             }
                             return false;
                         });
        }
        return true;
    });
    return info;
}

}  // namespace quorvane
