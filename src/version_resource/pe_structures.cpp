/*
 * Decodes the fixed-size PE records from a bounded byte view. Each Read starts a FieldReader at
 * the given offset and takes the fields in disk order, so the argument order is the layout and
 * must not be rearranged. A short read discards the partly filled local and yields nothing.
 * Signatures and magics are returned unjudged for the caller to compare, except the optional
 * header's, which decides how the rest of that header is laid out.
 */
#include "version_resource/pe_structures.h"

#include "version_resource/field_reader.h"

namespace quorvane::pe {
std::optional<DosHeader> DosHeader::Read(const ByteView& bytes, std::size_t at) {
    DosHeader h;
    FieldReader r(bytes, at);
    // 2 bytes of magic and 58 skipped put newHeaderAt at offset 60, ending the 64-byte header.
    if (!r.read(h.magic) || !r.skip(kDosFieldsSize) || !r.read(h.newHeaderAt)) return std::nullopt;
    return h;
}

std::optional<PeSignature> PeSignature::Read(const ByteView& bytes, std::size_t at) {
    PeSignature s;
    FieldReader r(bytes, at);
    if (!r.read(s.value)) return std::nullopt;
    return s;
}

std::optional<CoffFileHeader> CoffFileHeader::Read(const ByteView& bytes, std::size_t at) {
    CoffFileHeader h;
    FieldReader r(bytes, at);
    if (!r.read(h.machine, h.numberOfSections, h.timeDateStamp, h.pointerToSymbolTable,
                h.numberOfSymbols, h.sizeOfOptionalHeader, h.characteristics))
        return std::nullopt;
    return h;
}

std::optional<DataDirectory> DataDirectory::Read(const ByteView& bytes, std::size_t at) {
    DataDirectory d;
    FieldReader r(bytes, at);
    if (!r.read(d.virtualAddress, d.size)) return std::nullopt;
    return d;
}

std::optional<OptionalHeader> OptionalHeader::Read(const ByteView& bytes, std::size_t at) {
    OptionalHeader h;
    FieldReader r(bytes, at);
    if (!r.read(h.magic)) return std::nullopt;
    // Any other magic leaves the widths of the later fields unknown, so decoding stops here.
    if (h.magic != kPe32Magic && h.magic != kPe32PlusMagic) return std::nullopt;
    const bool wide = h.magic == kPe32PlusMagic;
    // The && chain runs left to right and stops at the first failure, which keeps the reads in
    // disk order. In PE32+ baseOfData stays 0 and consumes nothing: the 8-byte image base starts
    // at offset 24, where PE32 has baseOfData.
    const bool read =
        r.read(h.majorLinkerVersion, h.minorLinkerVersion, h.sizeOfCode, h.sizeOfInitializedData,
               h.sizeOfUninitializedData, h.addressOfEntryPoint, h.baseOfCode) &&
        (wide || r.read(h.baseOfData)) && r.readAddress(h.imageBase, wide) &&
        r.read(h.sectionAlignment, h.fileAlignment, h.majorOperatingSystemVersion,
               h.minorOperatingSystemVersion, h.majorImageVersion, h.minorImageVersion,
               h.majorSubsystemVersion, h.minorSubsystemVersion, h.win32VersionValue, h.sizeOfImage,
               h.sizeOfHeaders, h.checkSum, h.subsystem, h.dllCharacteristics) &&
        r.readAddress(h.sizeOfStackReserve, wide) && r.readAddress(h.sizeOfStackCommit, wide) &&
        r.readAddress(h.sizeOfHeapReserve, wide) && r.readAddress(h.sizeOfHeapCommit, wide) &&
        r.read(h.loaderFlags, h.numberOfRvaAndSizes);
    if (!read) return std::nullopt;
    // Subtracting the start makes this relative to the header: 96 for PE32, 112 for PE32+. The
    // caller adds 2 * 8 to reach the resource directory entry, at 112 or 128.
    h.fieldsSize = r.position() - at;
    return h;
}

std::optional<SectionHeader> SectionHeader::Read(const ByteView& bytes, std::size_t at) {
    SectionHeader s;
    FieldReader r(bytes, at);
    // The name is eight raw bytes, with no terminator when all eight are used.
    if (!r.read(s.name, s.virtualSize, s.virtualAddress, s.sizeOfRawData, s.pointerToRawData,
                s.pointerToRelocations, s.pointerToLinenumbers, s.numberOfRelocations,
                s.numberOfLinenumbers, s.characteristics))
        return std::nullopt;
    return s;
}

std::optional<ResourceDirectoryTable> ResourceDirectoryTable::Read(const ByteView& bytes,
                                                                   std::size_t at) {
    ResourceDirectoryTable t;
    FieldReader r(bytes, at);
    if (!r.read(t.characteristics, t.timeDateStamp, t.majorVersion, t.minorVersion,
                t.numberOfNamedEntries, t.numberOfIdEntries))
        return std::nullopt;
    return t;
}

std::optional<ResourceDirectoryEntry> ResourceDirectoryEntry::Read(const ByteView& bytes,
                                                                   std::size_t at) {
    ResourceDirectoryEntry e;
    FieldReader r(bytes, at);
    // Both high-bit flags stay in the stored values; id(), subdirectory() and dataEntry()
    // interpret them.
    if (!r.read(e.name, e.target)) return std::nullopt;
    return e;
}

std::optional<ResourceDataEntry> ResourceDataEntry::Read(const ByteView& bytes, std::size_t at) {
    ResourceDataEntry e;
    FieldReader r(bytes, at);
    if (!r.read(e.dataAddress, e.size, e.codePage, e.reserved)) return std::nullopt;
    return e;
}

}  // namespace quorvane::pe
