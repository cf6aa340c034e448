#include "core/folders_below.h"

#include <algorithm>

#include "core/lookup_errors.h"

namespace quorvane {

FoldersBelow::Folder FoldersBelow::folderOf(std::string_view relative) {
    const std::size_t end = relative.rfind('/');
    if (end == std::string_view::npos) return {nullptr, &top_};
    const std::string_view path = relative.substr(0, end);
    if (path != path_) {
        std::vector<std::string_view> parts;
        for (std::size_t at = 0; at <= path.size();) {
            const std::size_t next = std::min(path.find('/', at), path.size());
            parts.push_back(path.substr(at, next - at));
            at = next + 1;
        }
        // Keeps the folders both paths pass through, then opens the others,
        // each from its parent.
        std::size_t kept = 0;
        while (kept < names_.size() && kept < parts.size() && names_[kept] == parts[kept]) ++kept;
        names_.resize(kept);
        held_.resize(kept);
        for (std::size_t level = kept; level < parts.size(); ++level) {
            const DirectoryHandle* parent = level == 0 ? &top_ : held_[level - 1].get();
            std::shared_ptr<const DirectoryHandle> folder;
            if (parent) {
                const std::string name(parts[level]);
                const std::string pathHere(
                    path.substr(0, parts[level].data() + parts[level].size() - path.data()));
                SystemError error;
                DirectoryHandle opened =
                    parent->openSubfolderBelow(name.c_str(), top_, pathHere, error);
                if (error) ThrowLookupError(parent->path(), error);
                if (opened.valid())
                    folder = std::make_shared<const DirectoryHandle>(std::move(opened));
            }
            names_.emplace_back(parts[level]);
            held_.push_back(std::move(folder));
        }
        path_.assign(path);
    }
    return {held_.back(), held_.back().get()};
}

bool HeldFolders::mustLetGo(std::string_view relative) {
    const std::size_t end = relative.rfind('/');
    if (end == std::string_view::npos) return false;  // the top is held anyway
    const std::string_view folder = relative.substr(0, end);
    if (folder == folder_) return false;
    folder_.assign(folder);
    const auto depth = static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '/')) + 1;
    // A folder of A and its twin in B, and the walk's on both sides above them.
    if (2 * (++since_ + depth) <= most_) return false;
    since_ = 1;
    return true;
}

}  // namespace quorvane
