/*
 * Checks the structure readers against a buffer in which each byte holds its own offset, so that
 * an expected value follows from an offset alone. One test takes the sizes: a read succeeds on
 * exactly enough bytes and fails on one fewer. The next compares single fields with their offsets
 * in the format. The last takes the optional header, whose layout depends on its first two bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "version_resource/pe_structures.h"
#include "version_resource/version_block_structures.h"

namespace quorvane {
namespace {

// Bytes that hold their own offsets (0, 1, 2, ...), so that a field read
// shows where it was read from: a 32-bit field at offset 12 reads 0x0F0E0D0C.
std::vector<std::uint8_t> Numbered(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // Tells offsets apart for sizes up to 256; past that the byte value wraps to 0.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

// The little-endian number that four numbered bytes give from this offset on. The offset must be
// at most 252: at 253 the last term is 256 and no longer fits its byte.
constexpr std::uint32_t U32At(std::uint8_t offset) {
    return static_cast<std::uint32_t>(offset) | static_cast<std::uint32_t>(offset + 1) << 8 |
           static_cast<std::uint32_t>(offset + 2) << 16 |
           static_cast<std::uint32_t>(offset + 3) << 24;
}
constexpr std::uint16_t U16At(std::uint8_t offset) {
    return static_cast<std::uint16_t>(offset | (offset + 1) << 8);
}

// Each structure is read whole from its size and not from a byte less.
template <typename Structure>
void ExpectReadWholeOnly(std::size_t size) {
    const auto bytes = Numbered(size);
    EXPECT_TRUE(Structure::Read(ByteView(bytes), 0));
    EXPECT_FALSE(Structure::Read(ByteView(std::span(bytes).first(size - 1)), 0));
    // And from an offset inside a larger view, never past its end.
    const auto larger = Numbered(size + 3);
    // Offset 3 leaves exactly the structure's size and offset 4 one byte less, so the bounds check
    // has to count from the offset.
    EXPECT_TRUE(Structure::Read(ByteView(larger), 3));
    EXPECT_FALSE(Structure::Read(ByteView(larger), 4));
}

TEST(PeStructures, EachIsReadWholeFromItsSizeAndNoLess) {
    ExpectReadWholeOnly<pe::DosHeader>(pe::DosHeader::kSize);
    ExpectReadWholeOnly<pe::PeSignature>(pe::PeSignature::kSize);
    ExpectReadWholeOnly<pe::CoffFileHeader>(pe::CoffFileHeader::kSize);
    ExpectReadWholeOnly<pe::DataDirectory>(pe::DataDirectory::kSize);
    ExpectReadWholeOnly<pe::SectionHeader>(pe::SectionHeader::kSize);
    ExpectReadWholeOnly<pe::ResourceDirectoryTable>(pe::ResourceDirectoryTable::kSize);
    ExpectReadWholeOnly<pe::ResourceDirectoryEntry>(pe::ResourceDirectoryEntry::kSize);
    ExpectReadWholeOnly<pe::ResourceDataEntry>(pe::ResourceDataEntry::kSize);
    ExpectReadWholeOnly<version_block::NodeHeader>(version_block::NodeHeader::kSize);
    ExpectReadWholeOnly<version_block::TranslationEntry>(version_block::TranslationEntry::kSize);
}

// The fields the reader uses lie where the PE format places them.
TEST(PeStructures, FieldsLieWhereTheFormatPlacesThem) {
    // The results below are dereferenced unchecked, so the buffer has to be longer than each
    // structure read from it.
    const auto bytes = Numbered(200);
    const ByteView view(bytes);
    EXPECT_EQ(pe::DosHeader::Read(view, 0)->newHeaderAt, U32At(0x3C));
    const auto file = pe::CoffFileHeader::Read(view, 0);
    EXPECT_EQ(file->numberOfSections, U16At(2));
    EXPECT_EQ(file->sizeOfOptionalHeader, U16At(16));
    const auto section = pe::SectionHeader::Read(view, 0);
    EXPECT_EQ(section->virtualSize, U32At(8));
    EXPECT_EQ(section->virtualAddress, U32At(12));
    EXPECT_EQ(section->sizeOfRawData, U32At(16));
    EXPECT_EQ(section->pointerToRawData, U32At(20));
    const auto table = pe::ResourceDirectoryTable::Read(view, 0);
    EXPECT_EQ(table->numberOfNamedEntries, U16At(12));
    EXPECT_EQ(table->numberOfIdEntries, U16At(14));
    const auto entry = pe::ResourceDirectoryEntry::Read(view, 0);
    EXPECT_EQ(entry->name, U32At(0));
    EXPECT_EQ(entry->target, U32At(4));
    const auto data = pe::ResourceDataEntry::Read(view, 0);
    EXPECT_EQ(data->dataAddress, U32At(0));
    EXPECT_EQ(data->size, U32At(4));
    const auto node = version_block::NodeHeader::Read(view, 0);
    EXPECT_EQ(node->length, U16At(0));
    EXPECT_EQ(node->valueLength, U16At(2));
    // The entry's first word lands in the low half and its second in the high half: bytes 0 to 3
    // give 0x03020100.
    EXPECT_EQ(version_block::TranslationEntry::Read(view, 0)->packed(), U32At(0));
}

TEST(PeStructures, TheOptionalHeaderInBothForms) {
    const struct {
        std::uint16_t magic;
        std::size_t numberOfRvaAndSizesAt;
        std::size_t fieldsSize;
    } forms[] = {
        {pe::OptionalHeader::kPe32Magic, 92, 96},
        {pe::OptionalHeader::kPe32PlusMagic, 108, 112},
    };
    for (const auto& form : forms) {
        auto bytes = Numbered(200);
        // The magic replaces the numbered bytes 0 and 1, low byte first, since it selects the
        // layout; the rest keep their offsets.
        bytes[0] = static_cast<std::uint8_t>(form.magic);
        bytes[1] = static_cast<std::uint8_t>(form.magic >> 8);
        const auto header = pe::OptionalHeader::Read(ByteView(bytes), 0);
        ASSERT_TRUE(header) << form.magic;
        EXPECT_EQ(header->sizeOfHeaders, U32At(60)) << form.magic;
        // The count is the last of these fields, so its offset plus 4 is their size: 92 + 4 = 96
        // and 108 + 4 = 112.
        EXPECT_EQ(header->numberOfRvaAndSizes,
                  U32At(static_cast<std::uint8_t>(form.numberOfRvaAndSizesAt)))
            << form.magic;
        EXPECT_EQ(header->fieldsSize, form.fieldsSize) << form.magic;
        EXPECT_FALSE(
            pe::OptionalHeader::Read(ByteView(std::span(bytes).first(form.fieldsSize - 1)), 0));
    }
    EXPECT_EQ(pe::OptionalHeader::kLongestFieldsSize, 112u);
    auto unknown = Numbered(200);
    // 0x010C is one above the PE32 magic. With 200 bytes at hand the refusal comes from the magic,
    // not from the size.
    unknown[0] = 0x0C;
    unknown[1] = 0x01;
    EXPECT_FALSE(pe::OptionalHeader::Read(ByteView(unknown), 0));
}

}  // namespace
}  // namespace quorvane
