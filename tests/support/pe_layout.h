/*
 * Finds where the headers and the resource tree of a PE32 file lie in a byte buffer, and reads or
 * overwrites single numbers there. LayoutOf goes from the PE header through the section table to
 * the resource root, then down the first entry of each directory level; its results are offsets
 * into the same buffer.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "version_resource/byte_view.h"

namespace quorvane::test {

using Bytes = std::vector<std::uint8_t>;

// The result is dereferenced unchecked: four bytes from at must lie inside b.
inline std::uint32_t U32(const Bytes& b, std::size_t at) { return *ByteView(b).u32(at); }
inline std::uint16_t U16(const Bytes& b, std::size_t at) { return *ByteView(b).u16(at); }
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }
inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); }

// Where the structures of a well-formed PE32 fixture lie, found the way a
// reader finds them, for tests that damage one of them.
struct PeLayout {
    std::size_t peAt, optionalAt, sectionsAt, resourceSectionHeader, resourceRoot, level2, level3,
        dataEntry;
};

inline PeLayout LayoutOf(const Bytes& b) {
    PeLayout l{};
    l.peAt = U32(b, 0x3C);
    // Signature (4 bytes) and COFF header (20) come first; the latter holds the optional header's
    // size.
    l.optionalAt = l.peAt + 24;
    l.sectionsAt = l.optionalAt + U16(b, l.peAt + 20);
    // PE32 data directories start at 96, eight bytes each; resources are the third.
    const std::uint32_t resourceRva = U32(b, l.optionalAt + 96 + 16);
    for (std::size_t i = 0; i < U16(b, l.peAt + 6); ++i) {
        const std::size_t s = l.sectionsAt + i * 40;
        // Turns the RVA into a file offset: RVA 0x3010 in a section at 0x3000 whose raw data
        // starts at 0x800 gives 0x810.
        if (resourceRva >= U32(b, s + 12) && resourceRva < U32(b, s + 12) + U32(b, s + 16)) {
            l.resourceSectionHeader = s;
            l.resourceRoot = U32(b, s + 20) + (resourceRva - U32(b, s + 12));
        }
    }
    // Skips the 16-byte directory header and the entry's id; the top bit only marks a
    // subdirectory.
    l.level2 = l.resourceRoot + (U32(b, l.resourceRoot + 16 + 4) & 0x7FFFFFFF);
    l.level3 = l.resourceRoot + (U32(b, l.level2 + 16 + 4) & 0x7FFFFFFF);
    l.dataEntry = l.resourceRoot + U32(b, l.level3 + 16 + 4);
    return l;
}

}  // namespace quorvane::test
