#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "version_resource/byte_view.h"

// The structures of a PE file on the way to its version resource, as they lie
// on disk (little-endian, packed), each read whole through the bounded view:
// Read gives nothing where the structure is not all there.
namespace quorvane::pe {

// IMAGE_DOS_HEADER: what DOS runs, and where the PE header starts.
struct DosHeader {
    static constexpr std::size_t kSize = 64;
    static constexpr std::uint16_t kMagic = 0x5A4D;  // "MZ"

    // e_cblp to e_res2, 29 16-bit fields for DOS alone: passed over, not read.
    static constexpr std::size_t kDosFieldsSize = 29 * 2;

    std::uint16_t magic = 0;        // e_magic
    std::uint32_t newHeaderAt = 0;  // e_lfanew: where the PE signature lies

    static std::optional<DosHeader> Read(const ByteView& bytes, std::size_t at);
};

// The signature that starts the PE header.
struct PeSignature {
    static constexpr std::size_t kSize = 4;
    static constexpr std::uint32_t kValue = 0x00004550;  // "PE\0\0"

    std::uint32_t value = 0;

    static std::optional<PeSignature> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_FILE_HEADER, after the signature.
struct CoffFileHeader {
    static constexpr std::size_t kSize = 20;

    std::uint16_t machine = 0;
    std::uint16_t numberOfSections = 0;
    std::uint32_t timeDateStamp = 0;
    std::uint32_t pointerToSymbolTable = 0;
    std::uint32_t numberOfSymbols = 0;
    std::uint16_t sizeOfOptionalHeader = 0;  // the section table follows it
    std::uint16_t characteristics = 0;

    static std::optional<CoffFileHeader> Read(const ByteView& bytes, std::size_t at);
};

// One entry of the optional header's data directories.
struct DataDirectory {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kResourceIndex = 2;  // IMAGE_DIRECTORY_ENTRY_RESOURCE

    std::uint32_t virtualAddress = 0;
    std::uint32_t size = 0;

    static std::optional<DataDirectory> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_OPTIONAL_HEADER32 or IMAGE_OPTIONAL_HEADER64, up to its data
// directories. The two differ in BaseOfData, which PE32+ lacks, and in the
// image base and the stack and heap sizes, 64 bits wide in PE32+.
struct OptionalHeader {
    static constexpr std::uint16_t kPe32Magic = 0x10B;
    static constexpr std::uint16_t kPe32PlusMagic = 0x20B;
    // The fields before the data directories in PE32+, the longer form.
    static constexpr std::size_t kLongestFieldsSize = 112;

    std::uint16_t magic = 0;
    std::uint8_t majorLinkerVersion = 0;
    std::uint8_t minorLinkerVersion = 0;
    std::uint32_t sizeOfCode = 0;
    std::uint32_t sizeOfInitializedData = 0;
    std::uint32_t sizeOfUninitializedData = 0;
    std::uint32_t addressOfEntryPoint = 0;
    std::uint32_t baseOfCode = 0;
    std::uint32_t baseOfData = 0;  // PE32 only
    std::uint64_t imageBase = 0;
    std::uint32_t sectionAlignment = 0;
    std::uint32_t fileAlignment = 0;
    std::uint16_t majorOperatingSystemVersion = 0;
    std::uint16_t minorOperatingSystemVersion = 0;
    std::uint16_t majorImageVersion = 0;
    std::uint16_t minorImageVersion = 0;
    std::uint16_t majorSubsystemVersion = 0;
    std::uint16_t minorSubsystemVersion = 0;
    std::uint32_t win32VersionValue = 0;
    std::uint32_t sizeOfImage = 0;
    std::uint32_t sizeOfHeaders = 0;  // the headers map like a section at address 0
    std::uint32_t checkSum = 0;
    std::uint16_t subsystem = 0;
    std::uint16_t dllCharacteristics = 0;
    std::uint64_t sizeOfStackReserve = 0;
    std::uint64_t sizeOfStackCommit = 0;
    std::uint64_t sizeOfHeapReserve = 0;
    std::uint64_t sizeOfHeapCommit = 0;
    std::uint32_t loaderFlags = 0;
    std::uint32_t numberOfRvaAndSizes = 0;  // how many data directories follow
    std::size_t fieldsSize = 0;             // where, from the header's start, they begin

    // Nothing, too, where the magic names neither form.
    static std::optional<OptionalHeader> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_SECTION_HEADER, one of the table after the optional header.
struct SectionHeader {
    static constexpr std::size_t kSize = 40;

    std::array<std::uint8_t, 8> name{};
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t sizeOfRawData = 0;
    std::uint32_t pointerToRawData = 0;
    std::uint32_t pointerToRelocations = 0;
    std::uint32_t pointerToLinenumbers = 0;
    std::uint16_t numberOfRelocations = 0;
    std::uint16_t numberOfLinenumbers = 0;
    std::uint32_t characteristics = 0;

    static std::optional<SectionHeader> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_RESOURCE_DIRECTORY: a table of the resource tree, followed by its
// entries, those named by a string first.
struct ResourceDirectoryTable {
    static constexpr std::size_t kSize = 16;

    std::uint32_t characteristics = 0;
    std::uint32_t timeDateStamp = 0;
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::uint16_t numberOfNamedEntries = 0;
    std::uint16_t numberOfIdEntries = 0;

    std::size_t entryCount() const {
        return static_cast<std::size_t>(numberOfNamedEntries) + numberOfIdEntries;
    }

    static std::optional<ResourceDirectoryTable> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_RESOURCE_DIRECTORY_ENTRY. The high bit of the name says it is a
// string's offset rather than an ID; that of the target, that it is a table
// rather than a data entry. Both offsets count from the resource root.
struct ResourceDirectoryEntry {
    static constexpr std::size_t kSize = 8;
    static constexpr std::uint32_t kHighBit = 0x80000000u;

    std::uint32_t name = 0;
    std::uint32_t target = 0;

    std::optional<std::uint32_t> id() const {
        if (name & kHighBit) return std::nullopt;
        return name;
    }
    std::optional<std::uint32_t> subdirectory() const {
        if ((target & kHighBit) == 0) return std::nullopt;
        return target & ~kHighBit;
    }
    std::optional<std::uint32_t> dataEntry() const {
        if (target & kHighBit) return std::nullopt;
        return target;
    }

    static std::optional<ResourceDirectoryEntry> Read(const ByteView& bytes, std::size_t at);
};

// IMAGE_RESOURCE_DATA_ENTRY: where a resource's bytes lie in the image.
struct ResourceDataEntry {
    static constexpr std::size_t kSize = 16;

    std::uint32_t dataAddress = 0;  // an image address, not a file offset
    std::uint32_t size = 0;
    std::uint32_t codePage = 0;
    std::uint32_t reserved = 0;

    static std::optional<ResourceDataEntry> Read(const ByteView& bytes, std::size_t at);
};

}  // namespace quorvane::pe
