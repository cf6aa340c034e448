#include "version_resource/version_info_block.h"

#include <algorithm>

#include "version_resource/utf16.h"

namespace quorvane {
namespace {

constexpr std::size_t kNodeHeaderSize = 6;  // wLength, wValueLength, wType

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

std::uint16_t UnitAt(const ByteView& block, std::size_t offset) { return *block.u16(offset); }

// The number of UTF-16 units from offset up to the first zero unit, never
// past end; nothing when no zero unit comes before end.
std::optional<std::size_t> UnitsUntilZero(const ByteView& block, std::size_t offset,
                                          std::size_t end) {
    for (std::size_t at = offset; at + 2 <= end; at += 2)
        if (UnitAt(block, at) == 0) return (at - offset) / 2;
    return std::nullopt;
}

std::string Utf8Of(const ByteView& block, std::size_t start, std::size_t units) {
    Utf8FromUtf16 text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) text.append(UnitAt(block, start + 2 * i));
    return text.take();
}

std::optional<Node> ReadNode(const ByteView& block, std::size_t offset, std::size_t limit) {
    if (offset > limit || limit - offset < kNodeHeaderSize) return std::nullopt;
    const std::uint16_t length = *block.u16(offset);
    if (length < kNodeHeaderSize) return std::nullopt;  // includes the zero length that ends a walk
    Node node;
    node.end = std::min(offset + length, limit);
    node.next = Align4(offset + length);
    node.valueLength = *block.u16(offset + 2);
    node.keyStart = offset + kNodeHeaderSize;
    const auto units = UnitsUntilZero(block, node.keyStart, node.end);
    if (!units) return std::nullopt;
    node.keyUnits = *units;
    node.valueStart = Align4(node.keyStart + 2 * node.keyUnits + 2);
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
        const std::uint16_t unit = UnitAt(block, node.keyStart + 2 * i);
        if (unit >= 0x80 || LowerAscii(static_cast<char>(unit)) != LowerAscii(key[i])) return false;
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
    if (node.keyUnits != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint16_t c = UnitAt(block, node.keyStart + 2 * i);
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
        UnitsUntilZero(block, node.valueStart, end).value_or((end - node.valueStart) / 2);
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
        if (!seenStrings && KeyIs(block, child, "StringFileInfo")) {
            seenStrings = true;
            ForEachChild(
                block, ChildrenStart(child, child.valueLength), child.end, [&](const Node& table) {
                    info.tables.push_back({ParseTableName(block, table),
                                           ChildrenStart(table, table.valueLength), table.end});
                    return true;
                });
        } else if (!seenVars && KeyIs(block, child, "VarFileInfo")) {
            seenVars = true;
            ForEachChild(block, ChildrenStart(child, child.valueLength), child.end,
                         [&](const Node& var) {
                             if (!KeyIs(block, var, "Translation")) return true;
                             // A Var's value length counts bytes.
                             if (var.valueLength >= 4 && var.valueStart + 4 <= var.end)
                                 info.firstTranslation = block.u32(var.valueStart);
                             return false;
                         });
        }
        return true;
    });
    return info;
}

}  // namespace quorvane
