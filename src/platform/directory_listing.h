#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_handle.h"

namespace quorvane {

enum class EntryKind : std::uint8_t { File, Directory, Other };

// The entries of one directory, without "." and "..", sorted by the bytes of
// their names so that every listing of the program comes in the same order on
// every run. Names are kept in one buffer: a listing of a million entries costs
// little more than their names.
class DirectoryListing {
  public:
    // Nothing, with the system's reason, when the directory cannot be read.
    // With stopping, which is asked now and then, the reading ends early once
    // it holds: nothing, and no error.
    static std::optional<DirectoryListing> Read(const DirectoryHandle& directory,
                                                SystemError& error,
                                                const std::function<bool()>& stopping = {});
    static std::optional<DirectoryListing> Read(const std::string& path, SystemError& error);

    std::size_t size() const { return entries_.size(); }
    std::string_view name(std::size_t i) const {
        return {names_.data() + entries_[i].offset, entries_[i].length};
    }
    // The name as a zero-terminated string, for looking it up.
    const char* cName(std::size_t i) const { return names_.data() + entries_[i].offset; }
    EntryKind kind(std::size_t i) const { return entries_[i].kind; }
    // Whether the entry is a link (its kind is what it leads to).
    bool isLink(std::size_t i) const { return entries_[i].link; }

  private:
    static constexpr std::size_t kEntriesBetweenStopChecks = 1024;

    // Whether stopping holds, asked once every so many entries read.
    static bool stopAsked(const std::function<bool()>& stopping, std::size_t read) {
        return stopping && read % kEntriesBetweenStopChecks == 0 && stopping();
    }
    // Adds an entry; false, adding nothing, when the name or all the names
    // together are longer than an entry can hold.
    bool add(std::string_view name, EntryKind kind, bool link);
    void sortByName();

    // Eight bytes an entry: a name's offset in the buffer, its length (at most
    // 255 bytes on Linux, but kept wider), its kind and whether it is a link.
    struct Entry {
        std::uint32_t offset;
        std::uint16_t length;
        EntryKind kind;
        bool link;
    };

    std::string names_;  // every name followed by a zero byte
    std::vector<Entry> entries_;
};

}  // namespace quorvane
