#include "core/paired_names.h"

#include <algorithm>

namespace quorvane {
namespace {

// A byte's rank in walk order: "/" ends a name, before any byte a name holds.
int Rank(char c) { return c == '/' ? 0 : static_cast<unsigned char>(c) + 1; }

}  // namespace

bool PairedNames::InWalkOrder(std::string_view first, std::string_view second) {
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i)
        if (first[i] != second[i]) return Rank(first[i]) < Rank(second[i]);
    return first.size() < second.size();
}

// Paths hold no zero byte: every path added was looked up, and no name with
// one can be.
void PairedNames::add(std::string_view path) {
    if (count_ > 0 && inWalkOrder_ && InWalkOrder(path, last_)) {
        inWalkOrder_ = false;
        last_ = std::string();
    }
    if (inWalkOrder_) last_.assign(path);
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < path.size() + 1) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockBytes, path.size() + 1));
    }
    blocks_.back().append(path).push_back('\0');
    ++count_;
}

std::string_view PairedNames::at(Place place) const {
    return std::string_view(blocks_[place.block].data() + place.offset);
}

// Every path's place, sorted, each marked asked for where the going along
// passed it and found it asked.
void PairedNames::sortPlaces() {
    sorted_.clear();
    sorted_.reserve(count_);
    std::size_t unasked = 0;
    for (std::uint32_t block = 0; block < blocks_.size(); ++block) {
        for (std::size_t offset = 0; offset < blocks_[block].size();) {
            const Place place{block, static_cast<std::uint32_t>(offset)};
            const std::string_view path = at(place);
            bool asked = false;
            if (sorted_.size() < passed_) {
                if (unasked < passedUnasked_.size() && passedUnasked_[unasked] == path)
                    ++unasked;
                else
                    asked = true;
            }
            sorted_.push_back({place, asked});
            offset += path.size() + 1;
        }
    }
    std::sort(sorted_.begin(), sorted_.end(),
              [this](const Entry& x, const Entry& y) { return at(x.place) < at(y.place); });
    inWalkOrder_ = false;
    passedUnasked_.clear();
    lastAsked_.clear();
}

bool PairedNames::holds(std::string_view path) {
    if (inWalkOrder_ && !lastAsked_.empty() && InWalkOrder(path, lastAsked_))
        sortPlaces();  // asked out of order: search from now on
    if (!inWalkOrder_) {
        if (sorted_.size() != count_) sortPlaces();
        auto it = std::lower_bound(
            sorted_.begin(), sorted_.end(), path,
            [this](const Entry& entry, std::string_view p) { return at(entry.place) < p; });
        bool found = false;
        for (; it != sorted_.end() && at(it->place) == path; ++it) it->asked = found = true;
        return found;
    }
    lastAsked_.assign(path);
    bool found = false;
    while (passed_ < count_) {
        const std::string_view next = at(next_);
        if (next == path) {
            found = true;
        } else if (InWalkOrder(next, path)) {
            passedUnasked_.emplace_back(next);
        } else {
            break;
        }
        ++passed_;
        next_.offset += static_cast<std::uint32_t>(next.size() + 1);
        if (next_.offset >= blocks_[next_.block].size()) next_ = {next_.block + 1, 0};
    }
    return found;
}

std::vector<std::string> PairedNames::neverAsked() {
    std::vector<std::string> paths;
    if (inWalkOrder_) {
        paths = passedUnasked_;
        for (Place place = next_; place.block < blocks_.size();) {
            const std::string_view path = at(place);
            paths.emplace_back(path);
            place.offset += static_cast<std::uint32_t>(path.size() + 1);
            if (place.offset >= blocks_[place.block].size()) place = {place.block + 1, 0};
        }
        return paths;
    }
    if (sorted_.size() != count_) sortPlaces();
    for (const Entry& entry : sorted_)
        if (!entry.asked) paths.emplace_back(at(entry.place));
    return paths;
}

}  // namespace quorvane
