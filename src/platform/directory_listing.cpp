/*
 * Keeps a directory's names end to end in one buffer, with entries that hold each name's offset
 * and length. Sorting therefore moves entries only, and their offsets stay good.
 */
#include "platform/directory_listing.h"

#include <algorithm>

namespace quorvane {

std::optional<DirectoryListing> DirectoryListing::Read(const std::string& path,
                                                       SystemError& error) {
    const DirectoryHandle directory = DirectoryHandle::OpenForListing(path, error);
    if (!directory.valid()) return std::nullopt;
    return Read(directory, error);
}

bool DirectoryListing::add(std::string_view name, EntryKind kind, bool link) {
    // The length must fit 16 bits and the offset 32; the one added counts the closing NUL. A
    // refused name leaves the listing unchanged.
    if (name.size() > UINT16_MAX || names_.size() + name.size() + 1 > UINT32_MAX) return false;
    entries_.push_back({static_cast<std::uint32_t>(names_.size()),
                        static_cast<std::uint16_t>(name.size()), kind, link});
    names_.append(name);
    names_.push_back('\0');
    return true;
}

void DirectoryListing::sortByName() {
    const std::string& names = names_;
    // Names compare as unsigned bytes, so "B" comes before "a".
    std::sort(entries_.begin(), entries_.end(), [&names](const Entry& a, const Entry& b) {
        return std::string_view(names.data() + a.offset, a.length) <
               std::string_view(names.data() + b.offset, b.length);
    });
}

}  // namespace quorvane
