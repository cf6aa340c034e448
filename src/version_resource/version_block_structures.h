#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "version_resource/byte_view.h"

// The structures of a version block (the bytes of an RT_VERSION resource) as
// they lie, little-endian, each read whole through the bounded view: Read
// gives nothing where the structure is not all there.
namespace quorvane::version_block {

// What every node of the block starts with, the root VS_VERSIONINFO and its
// StringFileInfo, StringTable, String, VarFileInfo and Var alike. The node's
// key follows, UTF-16 up to a zero unit; then, each from a 32-bit boundary
// counted from the start of the block, its value and its children.
struct NodeHeader {
    static constexpr std::size_t kSize = 6;

    std::uint16_t length = 0;       // wLength: the node with its children, in bytes
    std::uint16_t valueLength = 0;  // wValueLength: in bytes, but in UTF-16 units for a String
    std::uint16_t type = 0;         // wType: 1 for text, 0 for binary

    static std::optional<NodeHeader> Read(const ByteView& bytes, std::size_t at);
};

// The root's value, VS_FIXEDFILEINFO. No lookup reads it: the root's value
// length, not this size, says where the root's children begin.
struct FixedFileInfo {
    static constexpr std::size_t kSize = 52;  // thirteen 32-bit fields
};

// The keys of the nodes on the way to a string and to the translations.
inline constexpr std::string_view kStringFileInfoKey = "StringFileInfo";
inline constexpr std::string_view kVarFileInfoKey = "VarFileInfo";
inline constexpr std::string_view kTranslationKey = "Translation";

// One entry of the Translation Var's value.
struct TranslationEntry {
    static constexpr std::size_t kSize = 4;

    std::uint16_t language = 0;
    std::uint16_t codePage = 0;

    // The language in the low 16 bits, the code page in the high 16 bits.
    std::uint32_t packed() const { return static_cast<std::uint32_t>(codePage) << 16 | language; }

    static std::optional<TranslationEntry> Read(const ByteView& bytes, std::size_t at);
};

}  // namespace quorvane::version_block
