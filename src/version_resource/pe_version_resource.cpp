#include "version_resource/pe_version_resource.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/user_language.h"
#include "version_resource/byte_view.h"

namespace quorvane {
namespace {

constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kVersionInfoId = 1;
constexpr std::uint32_t kHighBit = 0x80000000u;
// A VS_VERSIONINFO states its length in 16 bits, so nothing past this is ever needed.
constexpr std::uint32_t kMaxVersionBlock = 0x10000;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kLanguageNeutral = 0x0000;
constexpr std::uint16_t kUsEnglish = 0x0409;
constexpr std::uint16_t kPrimaryLanguageBits = 0x03FF;  // the sublanguage is above them

// Reads exact byte ranges of the open file, never past its size. Small reads
// go through two windows: the start of the file, which holds the headers, and
// the window last read elsewhere, which holds the resource directory and,
// mostly, the version block after it. A typical file is read in two calls.
class FileRange {
  public:
    FileRange(const FileHandle& file, std::uint64_t size) : file_(file), size_(size) {
        fill(head_, 0, kHeadSize);
    }

    bool read(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
        const std::uint8_t* bytes = view(offset, length);
        if (!bytes) return false;
        std::copy_n(bytes, length, out);
        return true;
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
        if (!readFromFile(offset, length, bytes.data())) return std::nullopt;
        return bytes;
    }

  private:
    // The headers and the section table of a usual PE file fit in the head
    // (what a batch of opens reads ahead); a window elsewhere takes the
    // resource directory and, mostly, the block.
    static constexpr std::uint64_t kHeadSize = kReadAheadBytes;
    static constexpr std::uint64_t kWindowSize = 4096;

    struct Window {
        std::uint64_t offset = 0;
        std::size_t size = 0;
        std::unique_ptr<std::uint8_t[]> bytes;  // left uninitialised: every byte is read before use
        const std::uint8_t* at(std::uint64_t where, std::size_t length) const {
            if (where < offset || where - offset > size || length > size - (where - offset))
                return nullptr;
            return bytes.get() + (where - offset);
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
        if (!window.bytes) window.bytes.reset(new std::uint8_t[capacity]);
        window.offset = offset;
        window.size = static_cast<std::size_t>(std::min<std::uint64_t>(size_ - offset, capacity));
        if (readFromFile(offset, window.size, window.bytes.get())) return true;
        window.size = 0;
        return false;
    }

    bool readFromFile(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
        return file_.readAt(offset, length, out);
    }

    const FileHandle& file_;
    std::uint64_t size_;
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

struct ResourceDirectory {
    FileSpan root;  // the whole resource area, as far as its section holds it
};

struct DirectoryEntry {
    std::uint32_t name;
    std::uint32_t target;
};

// Reads the entries of the resource directory table at offset (relative to the
// resource root). Named entries come first, then those with numeric IDs.
std::optional<std::vector<DirectoryEntry>> ReadDirectoryTable(const FileRange& file,
                                                              const ResourceDirectory& dir,
                                                              std::uint32_t offset) {
    std::array<std::uint8_t, 16> header{};
    if (offset >= dir.root.available || dir.root.available - offset < header.size())
        return std::nullopt;
    if (!file.read(dir.root.offset + offset, header.size(), header.data())) return std::nullopt;
    const ByteView h(header);
    const std::size_t count = static_cast<std::size_t>(*h.u16(12)) + *h.u16(14);
    const std::uint64_t entriesAt = static_cast<std::uint64_t>(offset) + header.size();
    if (count * 8 > dir.root.available - entriesAt) return std::nullopt;
    auto raw = file.read(dir.root.offset + entriesAt, count * 8);
    if (!raw) return std::nullopt;
    const ByteView entries(*raw);
    std::vector<DirectoryEntry> result(count);
    for (std::size_t i = 0; i < count; ++i)
        result[i] = {*entries.u32(i * 8), *entries.u32(i * 8 + 4)};
    return result;
}

std::optional<DirectoryEntry> FindId(const std::vector<DirectoryEntry>& entries, std::uint32_t id) {
    for (const auto& e : entries)
        if ((e.name & kHighBit) == 0 && e.name == id) return e;
    return std::nullopt;
}

// The language the loader gives the user, in its order of preference.
DirectoryEntry PreferredLanguage(const std::vector<DirectoryEntry>& languages, std::uint16_t user) {
    const std::uint16_t primary = user & kPrimaryLanguageBits;
    for (const std::uint16_t wanted : {kLanguageNeutral, user, primary, kUsEnglish})
        if (auto found = FindId(languages, wanted)) return *found;
    return languages.front();
}

std::optional<std::uint32_t> Subdirectory(const DirectoryEntry& e) {
    if ((e.target & kHighBit) == 0) return std::nullopt;
    return e.target & ~kHighBit;
}

std::optional<std::vector<Section>> ReadSections(const FileRange& file, std::uint64_t at,
                                                 std::uint16_t count, std::uint32_t headersSize) {
    // Any count up to the field's 65,535 is read: current loaders take more
    // than the 96 sections older ones did. The headers come first, as the
    // image's first bytes.
    auto raw = file.read(at, static_cast<std::size_t>(count) * kSectionHeaderSize);
    if (!raw) return std::nullopt;
    const ByteView table(*raw);
    std::vector<Section> sections{{0, headersSize, 0}};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t base = i * kSectionHeaderSize;
        const std::uint32_t virtualSize = *table.u32(base + 8);
        const std::uint32_t rawSize = *table.u32(base + 16);
        // A virtual size of 0 leaves the raw size in charge.
        const std::uint32_t mapped = virtualSize == 0 ? rawSize : std::min(virtualSize, rawSize);
        sections.push_back({*table.u32(base + 12), mapped, *table.u32(base + 20)});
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

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionResource(const FileHandle& file,
                                                             std::uint64_t size) {
    static const std::uint16_t userLanguage = UserInterfaceLanguage();
    return ReadVersionResource(file, size, userLanguage);
}

std::optional<std::vector<std::uint8_t>> ReadVersionResource(const FileHandle& handle,
                                                             std::uint64_t size,
                                                             std::uint16_t userLanguage) {
    if (!handle.valid() || size == 0) return std::nullopt;
    const FileRange file(handle, size);

    std::array<std::uint8_t, 64> dos{};
    if (!file.read(0, dos.size(), dos.data())) return std::nullopt;
    const ByteView dosView(dos);
    if (dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    const std::uint64_t peAt = *dosView.u32(0x3C);

    // Signature, file header and the optional header's first 112 bytes plus the
    // first three data directories (PE32+ places them furthest).
    std::array<std::uint8_t, 4 + 20 + 112 + 24> headers{};
    if (!file.read(peAt, headers.size(), headers.data())) return std::nullopt;
    const ByteView h(headers);
    if (headers[0] != 'P' || headers[1] != 'E' || headers[2] != 0 || headers[3] != 0)
        return std::nullopt;
    const std::uint16_t sectionCount = *h.u16(4 + 2);
    const std::uint16_t optionalSize = *h.u16(4 + 16);
    const std::size_t optionalAt = 24;
    const std::uint16_t magic = *h.u16(optionalAt);
    std::size_t directoryCountAt;
    std::size_t directoriesAt;
    if (magic == 0x10B) {
        directoryCountAt = 92;
        directoriesAt = 96;
    } else if (magic == 0x20B) {
        directoryCountAt = 108;
        directoriesAt = 112;
    } else {
        return std::nullopt;
    }
    constexpr std::size_t kResourceDirectory = 2;
    const std::size_t resourceEntry = directoriesAt + kResourceDirectory * 8;
    if (optionalSize < resourceEntry + 8) return std::nullopt;
    if (*h.u32(optionalAt + directoryCountAt) <= kResourceDirectory) return std::nullopt;
    const std::uint32_t resourceRva = *h.u32(optionalAt + resourceEntry);
    if (resourceRva == 0) return std::nullopt;
    constexpr std::size_t kSizeOfHeaders = 60;  // the same place in PE32 and PE32+
    const std::uint32_t headersSize = *h.u32(optionalAt + kSizeOfHeaders);

    auto sections = ReadSections(file, peAt + optionalAt + optionalSize, sectionCount, headersSize);
    if (!sections) return std::nullopt;
    auto root = Locate(*sections, resourceRva);
    if (!root) return std::nullopt;
    const ResourceDirectory dir{*root};

    // Type, then name, then language: three levels and no more, so a table
    // that points back at an earlier one cannot make the walk go round.
    auto types = ReadDirectoryTable(file, dir, 0);
    if (!types) return std::nullopt;
    auto versionType = FindId(*types, kResourceTypeVersion);
    if (!versionType) return std::nullopt;
    auto namesAt = Subdirectory(*versionType);
    if (!namesAt) return std::nullopt;
    auto names = ReadDirectoryTable(file, dir, *namesAt);
    if (!names || names->empty()) return std::nullopt;
    auto name = FindId(*names, kVersionInfoId);
    auto languagesAt = Subdirectory(name ? *name : names->front());
    if (!languagesAt) return std::nullopt;
    auto languages = ReadDirectoryTable(file, dir, *languagesAt);
    if (!languages || languages->empty()) return std::nullopt;
    const DirectoryEntry language = PreferredLanguage(*languages, userLanguage);
    if (language.target & kHighBit) return std::nullopt;

    std::array<std::uint8_t, 16> dataEntry{};
    if (language.target >= dir.root.available ||
        dir.root.available - language.target < dataEntry.size())
        return std::nullopt;
    if (!file.read(dir.root.offset + language.target, dataEntry.size(), dataEntry.data()))
        return std::nullopt;
    const ByteView entry(dataEntry);
    const std::uint32_t dataRva = *entry.u32(0);
    const std::uint32_t dataSize = *entry.u32(4);
    if (dataSize == 0) return std::nullopt;
    auto data = Locate(*sections, dataRva);
    if (!data) return std::nullopt;
    // A size past the section's file data or past any VS_VERSIONINFO is cut back:
    // the block's own lengths, checked when it is walked, decide what it holds.
    const std::uint64_t readable =
        std::min<std::uint64_t>({dataSize, kMaxVersionBlock, data->available});
    return file.read(data->offset, static_cast<std::size_t>(readable));
}

}  // namespace quorvane
