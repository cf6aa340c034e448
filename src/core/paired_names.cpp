/*
 * Keeps paths, answers whether a path is among them, and lists those not asked for. While paths
 * are both added and asked for in walk order, coded_ stores each as its difference from the one
 * before, and holds goes along them as in a merge. The first add or question out of that order
 * makes sortPaths unpack them for binary search, carrying over which were asked for.
 */
#include "core/paired_names.h"

#include <algorithm>

namespace quorvane {
namespace {

// A byte's rank in walk order: "/" ends a name, before any byte a name holds.
int Rank(char c) { return c == '/' ? 0 : static_cast<unsigned char>(c) + 1; }

// Seven bits to a byte, lowest first, with the high bit set on all but the last: 300 becomes 0xAC
// 0x02.
void AppendNumber(std::string& out, std::size_t n) {
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
}

std::size_t ReadNumber(const std::string& in, std::size_t& at) {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return n;
    }
}

}  // namespace

// Strict: equal paths are not before one another, so a repeated path keeps the walk order. "sub/x"
// comes before "sub.txt", as "/" ranks lowest.
bool PairedNames::InWalkOrder(std::string_view first, std::string_view second) {
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i)
        if (first[i] != second[i]) return Rank(first[i]) < Rank(second[i]);
    return first.size() < second.size();
}

void PairedNames::Append(std::vector<std::string>& blocks, std::string_view bytes) {
    // Bytes that do not fit the room left start a new block, so a block never outgrows what it
    // reserved.
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < bytes.size()) {
        blocks.emplace_back();
        blocks.back().reserve(std::max(kBlockBytes, bytes.size()));
    }
    blocks.back().append(bytes);
}

// Paths hold no zero byte: every path added was looked up, and no name with
// one can be.
void PairedNames::add(std::string_view path) {
    if (inWalkOrder_ && count_ > 0 && InWalkOrder(path, last_)) sortPaths();
    ++count_;
    if (!inWalkOrder_) {
        Append(whole_, std::string(path) + '\0');
        // Block number and offset stay right when whole_ grows, as a pointer might not. The 1 is
        // the zero byte: "a/b" bringing a block to 10 bytes starts at 6.
        sorted_.push_back({static_cast<std::uint32_t>(whole_.size() - 1),
                           static_cast<std::uint32_t>(whole_.back().size() - path.size() - 1),
                           false});
        unsorted_ = true;
        return;
    }
    // After "sub/abc", the path "sub/abd" shares 6 bytes and is stored as 6, 1 and "d".
    const auto shared = static_cast<std::size_t>(
        std::mismatch(last_.begin(), last_.end(), path.begin(), path.end()).first - last_.begin());
    std::string entry;
    AppendNumber(entry, shared);
    AppendNumber(entry, path.size() - shared);
    entry.append(path.substr(shared));
    // An entry never spans two blocks, so it is read from where it starts.
    Append(coded_, entry);
    last_.assign(path);
}

std::string_view PairedNames::at(const Entry& entry) const {
    return std::string_view(whole_[entry.block].data() + entry.offset);
}

void PairedNames::sortPaths() {
    // The paths in the order added, each marked asked where the going along
    // passed it and found it asked.
    std::vector<std::string> whole;
    std::vector<Entry> entries;
    entries.reserve(count_);
    std::string path;
    std::size_t index = 0, unasked = 0;
    for (const std::string& block : coded_) {
        for (std::size_t at = 0; at < block.size(); ++index) {
            const std::size_t shared = ReadNumber(block, at);
            const std::size_t rest = ReadNumber(block, at);
            path.resize(shared);
            path.append(block, at, rest);
            at += rest;
            bool asked = false;
            if (index < passed_) {
                // passedUnasked_ has the order of coded_, so one index is enough: a passed path
                // that is not the next one there was asked for.
                if (unasked < passedUnasked_.size() && passedUnasked_[unasked] == path)
                    ++unasked;
                else
                    asked = true;
            }
            Append(whole, path + '\0');
            entries.push_back({static_cast<std::uint32_t>(whole.size() - 1),
                               static_cast<std::uint32_t>(whole.back().size() - path.size() - 1),
                               asked});
        }
    }
    whole_ = std::move(whole);
    sorted_ = std::move(entries);
    unsorted_ = true;
    inWalkOrder_ = false;
    coded_ = {};
    last_ = {};
    next_ = {};
    passedUnasked_ = {};
    lastAsked_ = {};
}

bool PairedNames::holds(std::string_view path) {
    if (inWalkOrder_ && !lastAsked_.empty() && InWalkOrder(path, lastAsked_)) sortPaths();
    if (!inWalkOrder_) {
        if (unsorted_) {
            // Plain byte order, not walk order; it must be the order lower_bound compares by
            // below.
            std::sort(sorted_.begin(), sorted_.end(),
                      [this](const Entry& x, const Entry& y) { return at(x) < at(y); });
            unsorted_ = false;
        }
        auto it = std::lower_bound(
            sorted_.begin(), sorted_.end(), path,
            [this](const Entry& entry, std::string_view p) { return at(entry) < p; });
        bool found = false;
        for (; it != sorted_.end() && at(*it) == path; ++it) it->asked = found = true;
        return found;
    }
    lastAsked_.assign(path);
    bool found = false;
    // With a, b and d stored, asking for c passes a and b as unasked and stops at d, which stays
    // in next_ for the next question. A match does not end the loop, so repeats next to it are
    // passed too.
    while (passed_ < count_) {
        readNext();
        if (next_ == path)
            found = true;
        else if (InWalkOrder(next_, path))
            passedUnasked_.push_back(next_);
        else
            break;
        ++passed_;
        nextRead_ = false;
    }
    return found;
}

void PairedNames::readNext() {
    if (nextRead_) return;
    const std::string& block = coded_[block_];
    const std::size_t shared = ReadNumber(block, offset_);
    const std::size_t rest = ReadNumber(block, offset_);
    // next_ still holds the entry before, whose first bytes this one shares, so no entry can be
    // skipped.
    next_.resize(shared);
    next_.append(block, offset_, rest);
    offset_ += rest;
    if (offset_ == block.size()) {
        ++block_;
        offset_ = 0;
    }
    nextRead_ = true;
}

std::vector<std::string> PairedNames::neverAsked() {
    std::vector<std::string> paths;
    if (inWalkOrder_) {
        paths = passedUnasked_;
        for (; passed_ < count_; ++passed_) {
            readNext();
            paths.push_back(next_);
            nextRead_ = false;
        }
        // The rest now counts as passed and unasked, so calling again gives the same list.
        passedUnasked_ = paths;
        return paths;
    }
    for (const Entry& entry : sorted_)
        if (!entry.asked) paths.emplace_back(at(entry));
    return paths;
}

}  // namespace quorvane
