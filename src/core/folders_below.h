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
//
// With letter case ignored (on a system whose file systems heed it), each
// name of a path is found as the folder spells it: the folders on the way are
// listed, and "Sub/Setup.exe" finds "SUB/SETUP.EXE".
class FoldersBelow {
  public:
    explicit FoldersBelow(const DirectoryHandle& top, bool ignoreCase = false);
    ~FoldersBelow();
    FoldersBelow(const FoldersBelow&) = delete;
    FoldersBelow& operator=(const FoldersBelow&) = delete;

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
    // With letter case ignored, right after folderOf(relative): the path as
    // the top spells it, where that differs from relative; else empty. Throws
    // DirectoryError for a folder that cannot be listed.
    std::string spellingOf(std::string_view relative);

  private:
    class Spellings;
    // The names of the folder at level (-1: the top), listed once.
    const Spellings& spellingsAt(std::ptrdiff_t level);

    const DirectoryHandle& top_;
    bool respell_ = false;
    std::unique_ptr<Spellings> topSpellings_;
    std::vector<std::unique_ptr<Spellings>> spellings_;  // of each folder held
    std::vector<std::string> spelled_;                   // each folder's name as spelt
    std::string path_;                                   // of the deepest folder held, from the top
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
