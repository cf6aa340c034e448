/*
 * Finds the folder that holds each file of a walk and keeps open the chain of folders down to it,
 * so that paths that follow each other share what is open already. folderOf keeps the beginning
 * that the new path has in common with the last and opens the rest; spellingOf builds on that
 * chain and so must follow folderOf for the same path. HeldFolders stands apart from this and only
 * counts folders, to say when the items under way must be let go of.
 */
#include "core/folders_below.h"

#include <algorithm>
#include <tuple>

#include "core/lookup_errors.h"
#include "platform/directory_listing.h"
#include "platform/letter_case.h"
#include "platform/paths.h"

namespace quorvane {

// The entries of one folder by their names in upper case.
class FoldersBelow::Spellings {
  public:
    explicit Spellings(const DirectoryHandle& folder) {
        SystemError error;
        const auto listing = DirectoryListing::Read(folder, error);
        if (!listing) ThrowLookupError(folder.path(), error);
        entries_.reserve(listing->size());
        for (std::size_t i = 0; i < listing->size(); ++i)
            entries_.push_back(
                {UpperCased(listing->name(i)), std::string(listing->name(i)), listing->kind(i)});
        // Sorting by upper case puts all spellings of a name side by side for the binary search in
        // of. The name as second key makes the choice among them independent of the order in which
        // the folder was listed.
        std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
            return std::tie(x.upper, x.name) < std::tie(y.upper, y.name);
        });
    }

    // The name of the entry of that kind that the folder spells exactly so,
    // else of the first whose name differs from it in letter case only; else
    // the name itself, which then finds nothing.
    std::string of(std::string_view name, EntryKind kind) const {
        const std::string upper = UpperCased(name);
        auto it = std::lower_bound(
            entries_.begin(), entries_.end(), upper,
            [](const Entry& entry, const std::string& key) { return entry.upper < key; });
        const Entry* first = nullptr;
        // With files "SETUP.EXE" and "Setup.exe" in the folder, "Setup.exe" finds itself, while
        // "setup.exe" finds "SETUP.EXE", the first in order. An entry of the other kind is passed
        // over even if it is spelled the same.
        for (; it != entries_.end() && it->upper == upper; ++it) {
            if (it->kind != kind) continue;
            if (it->name == name) return it->name;
            if (!first) first = &*it;
        }
        return first ? first->name : std::string(name);
    }

  private:
    struct Entry {
        std::string upper;
        std::string name;
        EntryKind kind;
    };
    std::vector<Entry> entries_;
};

FoldersBelow::FoldersBelow(const DirectoryHandle& top, bool ignoreCase)
    : top_(top), respell_(ignoreCase && !kFileSystemsIgnoreLetterCase) {}

FoldersBelow::~FoldersBelow() = default;

// Lists a folder when its names are first asked for and keeps them as long as the folder is held.
// Below the top, the level must have an open folder, as its handle is dereferenced here; both
// callers check that first.
const FoldersBelow::Spellings& FoldersBelow::spellingsAt(std::ptrdiff_t level) {
    std::unique_ptr<Spellings>& spellings =
        level < 0 ? topSpellings_ : spellings_[static_cast<std::size_t>(level)];
    if (!spellings)
        spellings =
            std::make_unique<Spellings>(level < 0 ? top_ : *held_[static_cast<std::size_t>(level)]);
    return *spellings;
}

std::string FoldersBelow::spellingOf(std::string_view relative) {
    if (!respell_) return {};
    const std::size_t slash = relative.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? relative : relative.substr(slash + 1);
    std::string spelled;
    std::ptrdiff_t deepest = -1;  // the top
    if (slash != std::string_view::npos) {
        if (!held_.back()) return {};  // no such folder: nothing to find
        deepest = static_cast<std::ptrdiff_t>(held_.size()) - 1;
        for (const std::string& folder : spelled_) spelled.append(folder).push_back('/');
    }
    spelled += spellingsAt(deepest).of(name, EntryKind::File);
    if (spelled == relative) return {};
    return spelled;
}

FoldersBelow::Folder FoldersBelow::folderOf(std::string_view relative) {
    const std::size_t end = relative.rfind('/');
    if (end == std::string_view::npos) return {nullptr, &top_};
    const std::string_view path = relative.substr(0, end);
    if (path != path_) {
        std::vector<std::string_view> parts;
        // Past the last slash find gives npos, which min turns into the path's length, so the last
        // part is taken too. "a/b" gives "a" (at 0, next 1) and "b" (at 2, next 3); then at is 4
        // and the loop ends.
        for (std::size_t at = 0; at <= path.size();) {
            const std::size_t next = std::min(path.find('/', at), path.size());
            parts.push_back(path.substr(at, next - at));
            at = next + 1;
        }
        // Keeps the folders both paths pass through, then opens the others,
        // each from its parent.
        std::size_t kept = 0;
        while (kept < names_.size() && kept < parts.size() && names_[kept] == parts[kept]) ++kept;
        // These four lists run in step, one entry for each level, and must be cut and extended
        // together. Going from "a/b/c" to "a/d" keeps one level and drops two; a dropped folder
        // stays open while a Folder's holder still shares it.
        names_.resize(kept);
        held_.resize(kept);
        spellings_.resize(kept);
        spelled_.resize(kept);
        for (std::size_t level = kept; level < parts.size(); ++level) {
            const DirectoryHandle* parent = level == 0 ? &top_ : held_[level - 1].get();
            std::shared_ptr<const DirectoryHandle> folder;
            std::string name(parts[level]);
            // Below a folder that was not found nothing is looked up, but the level is still
            // recorded, with an empty pointer, so that the lists stay in step and later files of
            // that path get the same answer.
            if (parent) {
                if (respell_)
                    name = spellingsAt(static_cast<std::ptrdiff_t>(level) - 1)
                               .of(name, EntryKind::Directory);
                std::string pathHere;  // as the top spells it
                for (std::size_t above = 0; above < level; ++above)
                    pathHere.append(spelled_[above]).push_back('/');
                pathHere += name;
                SystemError error;
                DirectoryHandle opened =
                    parent->openSubfolderBelow(name.c_str(), top_, pathHere, error);
                if (error) ThrowLookupError(parent->path(), error);
                // Neither an error nor a valid handle means that there is no such folder, which is
                // a result for the caller and not a failure.
                if (opened.valid())
                    folder = std::make_shared<const DirectoryHandle>(std::move(opened));
            }
            names_.emplace_back(parts[level]);
            held_.push_back(std::move(folder));
            spellings_.emplace_back();
            spelled_.push_back(std::move(name));
        }
        path_.assign(path);
    }
    return {held_.back(), held_.back().get()};
}

bool HeldFolders::mustLetGo(std::string_view relative) {
    const std::size_t end = relative.rfind('/');
    if (end == std::string_view::npos) return false;  // the top is held anyway
    const std::string_view folder = relative.substr(0, end);
    // Further files of the same folder share its handle and add nothing to the count.
    if (folder == folder_) return false;
    folder_.assign(folder);
    const auto depth = static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '/')) + 1;
    // A folder of A and its twin in B, and the walk's on both sides above them.
    if (2 * (++since_ + depth) <= most_) return false;
    // Starts at 1 and not 0, since the folder of the item now asked about is held next.
    since_ = 1;
    return true;
}

}  // namespace quorvane
