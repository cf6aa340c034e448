#include "platform/version_info_block.h"

#include <algorithm>

#include "platform/utf16.h"

namespace quorvane {
namespace {

constexpr std::size_t kNodeHeaderSize = 6;  // wLength, wValueLength, wType

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

struct Node {
    std::size_t end = 0;   // one past the node's last byte, clipped to its parent
    std::size_t next = 0;  // where the next sibling starts
    std::uint16_t valueLength = 0;
    std::string key;
    std::size_t valueStart = 0;  // aligned start of the value
};

// Turns the UTF-16 units of bytes into UTF-8 up to the first zero unit; gives
// the number of bytes taken with that zero, or nothing when there is none.
std::optional<std::size_t> TakeUtf16(std::span<const std::uint8_t> bytes, Utf8FromUtf16& text) {
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) return i + 2;
        text.append(unit);
    }
    return std::nullopt;
}

// The UTF-16 text from offset up to the first zero unit, never past end, in
// UTF-8; nothing when no zero unit comes before end.
std::optional<std::string> ReadZeroTerminated(const ByteView& block, std::size_t offset,
                                              std::size_t end, std::size_t* afterZero) {
    Utf8FromUtf16 text;
    const auto taken = TakeUtf16(block.from(offset, end), text);
    if (!taken) return std::nullopt;
    if (afterZero) *afterZero = offset + *taken;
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
    std::size_t afterKey = 0;
    auto key = ReadZeroTerminated(block, offset + kNodeHeaderSize, node.end, &afterKey);
    if (!key) return std::nullopt;
    node.key = std::move(*key);
    node.valueStart = Align4(afterKey);
    return node;
}

// Calls visit(node) for each child that starts at first and lies inside parentEnd.
template <typename Visit>
void ForEachChild(const ByteView& block, std::size_t first, std::size_t parentEnd, Visit visit) {
    std::size_t offset = first;
    while (offset < parentEnd) {
        auto child = ReadNode(block, offset, parentEnd);
        if (!child) return;
        visit(*child);
        offset = child->next;
    }
}

std::size_t ChildrenStart(const Node& node, std::size_t valueBytes) {
    return Align4(node.valueStart + valueBytes);
}

std::optional<std::uint32_t> ParseTableName(std::string_view name) {
    if (name.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : name) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    // The name is the language then the code page; a translation entry holds the
    // language in its low half.
    return (value >> 16) | ((value & 0xFFFF) << 16);
}

std::string Utf16Value(const ByteView& block, std::size_t start, std::size_t end) {
    Utf8FromUtf16 text;
    TakeUtf16(block.from(start, end), text);  // without a zero, the value runs to end
    return text.take();
}

VersionStringTable ParseStringTable(const ByteView& block, const Node& tableNode) {
    VersionStringTable table;
    table.name = tableNode.key;
    table.translation = ParseTableName(tableNode.key);
    ForEachChild(block, ChildrenStart(tableNode, tableNode.valueLength), tableNode.end,
                 [&](const Node& stringNode) {
                     // The declared length is in 16-bit units but is unreliable in
                     // the wild; the terminating zero, inside the node, decides.
                     const std::size_t end =
                         stringNode.valueLength == 0 ? stringNode.valueStart : stringNode.end;
                     table.entries.push_back({stringNode.key, stringNode.valueStart, end});
                 });
    return table;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const VersionStringTable::Entry* VersionStringTable::find(std::string_view key) const {
    for (const auto& entry : entries) {
        if (EqualsIgnoringAsciiCase(entry.key, key)) return &entry;
    }
    return nullptr;
}

std::string VersionInfo::value(const VersionStringTable::Entry& entry) const {
    return Utf16Value(ByteView(block), entry.valueStart, std::min(entry.valueEnd, block.size()));
}

std::optional<std::string> VersionInfo::value(const VersionStringTable& table,
                                              std::string_view key) const {
    const VersionStringTable::Entry* entry = table.find(key);
    if (!entry) return std::nullopt;
    return value(*entry);
}

const VersionStringTable* VersionInfo::findTable(std::uint32_t translation) const {
    for (const auto& table : tables) {
        if (table.translation == translation) return &table;
    }
    return nullptr;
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
        if (!seenStrings && EqualsIgnoringAsciiCase(child.key, "StringFileInfo")) {
            seenStrings = true;
            ForEachChild(
                block, ChildrenStart(child, child.valueLength), child.end,
                [&](const Node& table) { info.tables.push_back(ParseStringTable(block, table)); });
        } else if (!seenVars && EqualsIgnoringAsciiCase(child.key, "VarFileInfo")) {
            seenVars = true;
            bool seenTranslation = false;
            ForEachChild(
                block, ChildrenStart(child, child.valueLength), child.end, [&](const Node& var) {
                    if (seenTranslation || !EqualsIgnoringAsciiCase(var.key, "Translation")) return;
                    seenTranslation = true;
                    // A Var's value length counts bytes.
                    if (var.valueLength >= 4 && var.valueStart + 4 <= var.end)
                        info.firstTranslation = block.u32(var.valueStart);
                });
        }
    });
    return info;
}

}  // namespace quorvane
