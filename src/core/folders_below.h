#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_handle.h"

namespace quorvane {

// The folders of a top directory that hold the files named by paths from it
// ("sub/dir/name"), for paths that come in walk order: each folder is opened
// once, from its parent, and none is found outside the top (a link is
// resolved beneath it), however long the path.
class FoldersBelow {
  public:
    explicit FoldersBelow(const DirectoryHandle& top) : top_(top) {}

    struct Folder {
        // Shares the folder's handle with whoever keeps it open beyond the
        // next call; empty for the top itself, which the caller keeps.
        std::shared_ptr<const DirectoryHandle> holder;
        // The folder; none when the top holds no folder of that path.
        const DirectoryHandle* directory = nullptr;
    };

    // The folder that holds the file at relative, a path of plain names.
    // Throws DirectoryError (or ResourceError) naming the folder in which a
    // name could not be looked up.
    Folder folderOf(std::string_view relative);

  private:
    const DirectoryHandle& top_;
    std::string path_;  // of the deepest folder held, from the top
    // From the top down, the name of each folder on that path and the folder,
    // or none where the top holds no such folder (nor any below it).
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<const DirectoryHandle>> held_;
};

// Keeps the folders that the items under way hold open (on both sides) within
// a budget: when the folders of the items pushed since they were last let go
// of, with those above them, would come to more, the caller lets go of the
// items (drains its pipeline) before the next one.
class HeldFolders {
  public:
    explicit HeldFolders(std::size_t most) : most_(most) {}
    // For the next item, at relative: whether the items under way must be
    // let go of first.
    bool mustLetGo(std::string_view relative);

  private:
    std::size_t most_;
    std::string folder_;     // of the last item
    std::size_t since_ = 0;  // folders of the items since they were let go of
};

}  // namespace quorvane
