#include "version_resource/pe_version_resource.h"

#include <algorithm>
#include <array>
#include <memory>

#include "version_resource/byte_view.h"
#include "version_resource/pe_structures.h"

namespace quorvane {
namespace {

using pe::CoffFileHeader;
using pe::DataDirectory;
using pe::DosHeader;
using pe::OptionalHeader;
using pe::PeSignature;
using pe::ResourceDataEntry;
using pe::ResourceDirectoryEntry;
using pe::ResourceDirectoryTable;
using pe::SectionHeader;

constexpr std::uint32_t kResourceTypeVersion = 16;  // RT_VERSION
constexpr std::uint32_t kVersionInfoId = 1;         // VS_VERSION_INFO
// A VS_VERSIONINFO states its length in 16 bits, so nothing past this is ever needed.
constexpr std::uint32_t kMaxVersionBlock = 0x10000;
constexpr std::uint16_t kLanguageNeutral = 0x0000;
constexpr std::uint16_t kUsEnglish = 0x0409;
constexpr std::uint16_t kPrimaryLanguageBits = 0x03FF;  // the sublanguage is above them

// The signature, the file header, and the optional header as far as the
// resource directory in its longer form: all that is read of the PE header
// before the section table.
constexpr std::size_t kPeHeaderBytes = PeSignature::kSize + CoffFileHeader::kSize +
                                       OptionalHeader::kLongestFieldsSize +
                                       (DataDirectory::kResourceIndex + 1) * DataDirectory::kSize;

// Reads exact byte ranges of the source, never past its size. Small reads go
// through two windows: the start of the source, which holds the headers, and
// the window last read elsewhere, which holds the resource directory and,
// mostly, the version block after it. A typical file is read in two calls.
class SourceWindows {
  public:
    explicit SourceWindows(const ByteSource& source) : source_(source), size_(source.size()) {
        head_.bytes = headBytes_.data();
        fill(head_, 0, kPeHeadBytes);
    }

    // A structure of a known size, read whole, or nothing.
    template <std::size_t N>
    std::optional<std::array<std::uint8_t, N>> read(std::uint64_t offset) const {
        const std::uint8_t* bytes = view(offset, N);
        if (!bytes) return std::nullopt;
        std::array<std::uint8_t, N> out;
        std::copy_n(bytes, N, out.begin());
        return out;
    }

    // A longer range, such as the version block: from a window that holds it
    // already, or read exactly.
    std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t length) const {
        if (offset > size_ || length > size_ - offset) return std::nullopt;
        for (const Window* window : {&head_, &elsewhere_}) {
            if (const std::uint8_t* bytes = window->at(offset, length))
                return std::vector<std::uint8_t>(bytes, bytes + length);
        }
        std::vector<std::uint8_t> bytes(length);
        if (!source_.readAt(offset, length, bytes.data())) return std::nullopt;
        return bytes;
    }

  private:
    // A window elsewhere takes the resource directory and, mostly, the block.
    static constexpr std::uint64_t kWindowSize = 4096;

    struct Window {
        std::uint64_t offset = 0;
        std::size_t size = 0;
        std::uint8_t* bytes = nullptr;  // left uninitialised: every byte is read before use
        const std::uint8_t* at(std::uint64_t where, std::size_t length) const {
            if (where < offset || where - offset > size || length > size - (where - offset))
                return nullptr;
            return bytes + (where - offset);
        }
    };

    // The bytes in one of the windows, reading a new window when neither holds
    // them; for the small structures on the way to the version block.
    const std::uint8_t* view(std::uint64_t offset, std::size_t length) const {
        if (offset > size_ || length > size_ - offset || length > kWindowSize) return nullptr;
        if (const std::uint8_t* bytes = head_.at(offset, length)) return bytes;
        if (const std::uint8_t* bytes = elsewhere_.at(offset, length)) return bytes;
        if (!fill(elsewhere_, offset, kWindowSize)) return nullptr;
        return elsewhere_.at(offset, length);
    }

    bool fill(Window& window, std::uint64_t offset, std::uint64_t capacity) const {
        if (!window.bytes) {
            elsewhereBytes_.reset(new std::uint8_t[capacity]);
            window.bytes = elsewhereBytes_.get();
        }
        window.offset = offset;
        window.size = static_cast<std::size_t>(std::min<std::uint64_t>(size_ - offset, capacity));
        if (source_.readAt(offset, window.size, window.bytes)) return true;
        window.size = 0;
        return false;
    }

    const ByteSource& source_;
    std::uint64_t size_;
    // The head is read for every file, so it lies here rather than on the heap.
    std::array<std::uint8_t, kPeHeadBytes> headBytes_;
    mutable std::unique_ptr<std::uint8_t[]> elsewhereBytes_;
    mutable Window head_;
    mutable Window elsewhere_;
};

// What the loader maps of a section: from its address, the smaller of its
// virtual and raw sizes come from the file (a raw size running past the next
// section's start maps no further). The headers map like a section at 0.
struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t mappedSize;
    std::uint32_t rawOffset;
};

// Where the bytes of an image address lie in the file, and how many of them the
// section's file data holds from there.
struct FileSpan {
    std::uint64_t offset;
    std::uint64_t available;
};

std::optional<FileSpan> Locate(const std::vector<Section>& sections, std::uint32_t rva) {
    for (const auto& s : sections) {
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.mappedSize) {
            const std::uint32_t delta = rva - s.virtualAddress;
            return FileSpan{static_cast<std::uint64_t>(s.rawOffset) + delta, s.mappedSize - delta};
        }
    }
    return std::nullopt;
}

// The resource area, as far as its section holds it. Offsets in the resource
// tree count from its start, and no read leaves it.
class ResourceArea {
  public:
    ResourceArea(const SourceWindows& source, FileSpan root) : source_(source), root_(root) {}

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= root_.available && length <= root_.available - offset;
    }

    // The entries of the directory table at offset. Named entries come
    // first, then those with numeric IDs.
    std::optional<std::vector<ResourceDirectoryEntry>> table(std::uint32_t offset) const {
        if (offset >= root_.available || !holds(offset, ResourceDirectoryTable::kSize))
            return std::nullopt;
        const auto header = source_.read<ResourceDirectoryTable::kSize>(root_.offset + offset);
        if (!header) return std::nullopt;
        const auto table = ResourceDirectoryTable::Read(ByteView(*header), 0);
        if (!table) return std::nullopt;
        const std::size_t count = table->entryCount();
        const std::uint64_t entriesAt =
            static_cast<std::uint64_t>(offset) + ResourceDirectoryTable::kSize;
        if (!holds(entriesAt, count * ResourceDirectoryEntry::kSize)) return std::nullopt;
        const auto raw =
            source_.read(root_.offset + entriesAt, count * ResourceDirectoryEntry::kSize);
        if (!raw) return std::nullopt;
        const ByteView entries(*raw);
        std::vector<ResourceDirectoryEntry> result;
        result.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto entry =
                ResourceDirectoryEntry::Read(entries, i * ResourceDirectoryEntry::kSize);
            if (!entry) return std::nullopt;
            result.push_back(*entry);
        }
        return result;
    }

    std::optional<ResourceDataEntry> dataEntry(std::uint32_t offset) const {
        if (offset >= root_.available || !holds(offset, ResourceDataEntry::kSize))
            return std::nullopt;
        const auto raw = source_.read<ResourceDataEntry::kSize>(root_.offset + offset);
        if (!raw) return std::nullopt;
        return ResourceDataEntry::Read(ByteView(*raw), 0);
    }

  private:
    const SourceWindows& source_;
    FileSpan root_;
};

std::optional<ResourceDirectoryEntry> FindId(const std::vector<ResourceDirectoryEntry>& entries,
                                             std::uint32_t id) {
    for (const auto& e : entries)
        if (e.id() == id) return e;
    return std::nullopt;
}

// The language the loader gives the user, in its order of preference.
ResourceDirectoryEntry PreferredLanguage(const std::vector<ResourceDirectoryEntry>& languages,
                                         std::uint16_t user) {
    const std::uint16_t primary = user & kPrimaryLanguageBits;
    for (const std::uint16_t wanted : {kLanguageNeutral, user, primary, kUsEnglish})
        if (auto found = FindId(languages, wanted)) return *found;
    return languages.front();
}

std::optional<std::vector<Section>> ReadSections(const SourceWindows& source, std::uint64_t at,
                                                 std::uint16_t count, std::uint32_t headersSize) {
    // Any count up to the field's 65,535 is read: current loaders take more
    // than the 96 sections older ones did. The headers come first, as the
    // image's first bytes.
    auto raw = source.read(at, static_cast<std::size_t>(count) * SectionHeader::kSize);
    if (!raw) return std::nullopt;
    const ByteView table(*raw);
    std::vector<Section> sections{{0, headersSize, 0}};
    for (std::size_t i = 0; i < count; ++i) {
        const auto header = SectionHeader::Read(table, i * SectionHeader::kSize);
        if (!header) return std::nullopt;
        // A virtual size of 0 leaves the raw size in charge.
        const std::uint32_t mapped = header->virtualSize == 0
                                         ? header->sizeOfRawData
                                         : std::min(header->virtualSize, header->sizeOfRawData);
        sections.push_back({header->virtualAddress, mapped, header->pointerToRawData});
    }
    // Sections come in address order; a section's address wins over the
    // headers' where a header size overstates them.
    std::stable_sort(sections.begin() + 1, sections.end(), [](const Section& a, const Section& b) {
        return a.virtualAddress < b.virtualAddress;
    });
    if (sections.size() > 1 && sections[0].mappedSize > sections[1].virtualAddress)
        sections[0].mappedSize = sections[1].virtualAddress;
    return sections;
}

// Where the image's sections lie and where its resource tree starts, from
// the headers.
struct Image {
    std::vector<Section> sections;
    std::uint32_t resourceAddress;
};

std::optional<Image> ReadImage(const SourceWindows& source) {
    const auto dosBytes = source.read<DosHeader::kSize>(0);
    if (!dosBytes) return std::nullopt;
    const auto dos = DosHeader::Read(ByteView(*dosBytes), 0);
    if (!dos || dos->magic != DosHeader::kMagic) return std::nullopt;
    const std::uint64_t peAt = dos->newHeaderAt;

    const auto headerBytes = source.read<kPeHeaderBytes>(peAt);
    if (!headerBytes) return std::nullopt;
    const ByteView headers(*headerBytes);
    const auto signature = PeSignature::Read(headers, 0);
    if (!signature || signature->value != PeSignature::kValue) return std::nullopt;
    const auto file = CoffFileHeader::Read(headers, PeSignature::kSize);
    if (!file) return std::nullopt;
    constexpr std::size_t optionalAt = PeSignature::kSize + CoffFileHeader::kSize;
    const auto optional = OptionalHeader::Read(headers, optionalAt);
    if (!optional) return std::nullopt;
    const std::size_t resourceAt =
        optional->fieldsSize + DataDirectory::kResourceIndex * DataDirectory::kSize;
    if (file->sizeOfOptionalHeader < resourceAt + DataDirectory::kSize) return std::nullopt;
    if (optional->numberOfRvaAndSizes <= DataDirectory::kResourceIndex) return std::nullopt;
    const auto resources = DataDirectory::Read(headers, optionalAt + resourceAt);
    if (!resources || resources->virtualAddress == 0) return std::nullopt;

    auto sections = ReadSections(source, peAt + optionalAt + file->sizeOfOptionalHeader,
                                 file->numberOfSections, optional->sizeOfHeaders);
    if (!sections) return std::nullopt;
    return Image{std::move(*sections), resources->virtualAddress};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionResource(const ByteSource& bytes,
                                                             std::uint16_t userLanguage) {
    if (bytes.size() == 0) return std::nullopt;
    const SourceWindows source(bytes);
    const auto image = ReadImage(source);
    if (!image) return std::nullopt;
    const auto root = Locate(image->sections, image->resourceAddress);
    if (!root) return std::nullopt;
    const ResourceArea area(source, *root);

    // Type, then name, then language: three levels and no more, so a table
    // that points back at an earlier one cannot make the walk go round.
    const auto types = area.table(0);
    if (!types) return std::nullopt;
    const auto versionType = FindId(*types, kResourceTypeVersion);
    if (!versionType) return std::nullopt;
    const auto namesAt = versionType->subdirectory();
    if (!namesAt) return std::nullopt;
    const auto names = area.table(*namesAt);
    if (!names) return std::nullopt;
    // The loader looks for ID 1 alone: a version resource of another ID, or
    // one named "VS_VERSION_INFO" (a script compiled without winver.h), is
    // none that Windows shows.
    const auto name = FindId(*names, kVersionInfoId);
    if (!name) return std::nullopt;
    const auto languagesAt = name->subdirectory();
    if (!languagesAt) return std::nullopt;
    const auto languages = area.table(*languagesAt);
    if (!languages || languages->empty()) return std::nullopt;
    const auto entryAt = PreferredLanguage(*languages, userLanguage).dataEntry();
    if (!entryAt) return std::nullopt;

    const auto entry = area.dataEntry(*entryAt);
    if (!entry || entry->size == 0) return std::nullopt;
    const auto data = Locate(image->sections, entry->dataAddress);
    if (!data) return std::nullopt;
    // A size past the section's file data or past any VS_VERSIONINFO is cut back:
    // the block's own lengths, checked when it is walked, decide what it holds.
    const std::uint64_t readable =
        std::min<std::uint64_t>({entry->size, kMaxVersionBlock, data->available});
    return source.read(data->offset, static_cast<std::size_t>(readable));
}

}  // namespace quorvane
