#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The paths of B's files that a comparison paired with files or records of
// A, kept for the walk through B that then looks for the files B holds
// alone. They are packed one after the other, so that a million paths cost
// little more than their bytes. Paths that come in walk order (as a walk of
// A gives them) are searched by going along with the walk through B; others
// are sorted first.
class PairedNames {
  public:
    void add(std::string_view path);
    std::size_t size() const { return count_; }

    // Whether path was added; asked for B's files in walk order, each once.
    bool holds(std::string_view path);
    // The paths added that no call of holds asked for, in order: files found
    // by a lookup under another spelling than B's listing gives (a file
    // system that ignores letter case finds "Setup.exe" as "SETUP.EXE").
    std::vector<std::string> neverAsked();

    // The order of a walk: name by name, each folder's files among its other
    // entries by the bytes of their names, so "sub/x" comes before "sub.txt".
    static bool InWalkOrder(std::string_view first, std::string_view second);

  private:
    // Where a path lies: its block and its offset there.
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };
    std::string_view at(Place place) const;
    void sortPlaces();

    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    std::vector<std::string> blocks_;  // paths, each followed by a zero byte
    std::size_t count_ = 0;
    bool inWalkOrder_ = true;
    std::string last_;  // the path added last, while they come in walk order

    // Going along (the paths came in walk order): the next path not passed.
    Place next_{0, 0};
    std::size_t passed_ = 0;
    std::vector<std::string> passedUnasked_;
    std::string lastAsked_;

    // Searching (they did not, or were asked out of order): every path's
    // place, sorted, and whether it was asked for.
    struct Entry {
        Place place;
        bool asked;
    };
    std::vector<Entry> sorted_;
};

}  // namespace quorvane
