#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The paths of B's files that a comparison paired with files or records of
// A, kept for the walk through B that then looks for the files B holds
// alone. Paths that come in walk order (as a walk of A gives them) are kept
// front-coded, each as the length it shares with the one before and the rest
// of it, so that a million paths of one folder cost a few bytes each; they
// are searched by going along with the walk through B. Others (a data file's
// records, names in upper case) are kept whole and sorted.
class PairedNames {
  public:
    PairedNames() = default;
    PairedNames(const PairedNames&) = delete;
    PairedNames& operator=(const PairedNames&) = delete;

    // Every path is added before the first is asked for.
    void add(std::string_view path);
    std::size_t size() const { return count_; }

    // Whether path was added; asked for B's files in walk order, each once.
    bool holds(std::string_view path);
    // The paths added that no call of holds asked for: files found by a
    // lookup under another spelling than B's listing gives (a file system
    // that ignores letter case finds "Setup.exe" as "SETUP.EXE").
    std::vector<std::string> neverAsked();

    // The order of a walk: name by name, each folder's files among its other
    // entries by the bytes of their names, so "sub/x" comes before "sub.txt".
    static bool InWalkOrder(std::string_view first, std::string_view second);

  private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    // Appends bytes to the last block, or to a new one where they do not fit.
    static void Append(std::vector<std::string>& blocks, std::string_view bytes);
    // Makes the paths whole, to be sorted, keeping what was asked for already.
    void sortPaths();
    // Reads the path at the going along's place, unless it was read.
    void readNext();

    std::size_t count_ = 0;
    bool inWalkOrder_ = true;

    // In walk order: the paths front-coded, and the last one added.
    std::vector<std::string> coded_;
    std::string last_;
    // Going along: where the next path not passed starts, that path, and the
    // paths passed without being asked for.
    std::size_t block_ = 0;
    std::size_t offset_ = 0;
    std::size_t passed_ = 0;
    std::string next_;
    bool nextRead_ = false;
    std::vector<std::string> passedUnasked_;
    std::string lastAsked_;

    // Sorted: the paths whole, each followed by a zero byte, and where each
    // lies, in order, and whether it was asked for.
    struct Entry {
        std::uint32_t block;
        std::uint32_t offset;
        bool asked;
    };
    std::string_view at(const Entry& entry) const;
    std::vector<std::string> whole_;
    std::vector<Entry> sorted_;
    bool unsorted_ = false;
};

}  // namespace quorvane
