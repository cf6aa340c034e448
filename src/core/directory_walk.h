#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/name_filter.h"
#include "platform/directory_handle.h"

namespace quorvane {

// One file a walk finds: its name relative to where the walk began ("name",
// or "sub/dir/name" below a subdirectory), the directory that holds it, held
// open, and its own name there.
// Below the top, holder shares the subdirectory's handle, for a caller that
// keeps it open beyond the visit.
struct WalkedFile {
    const std::string& relative;
    const DirectoryHandle& directory;
    const char* name;
    const std::shared_ptr<const DirectoryHandle>& holder;
};

// Calls visit for each file of root, in name order, and when recursive for the
// files of its subdirectories too, each subdirectory's files where its name
// falls in that order. Links to directories are never followed, so no walk
// goes round; when recursive, a link to a file counts only where it leads to
// a file beneath root, as every lookup of a recursive comparison does. Only
// the files that filter takes are visited, and only the subdirectories it
// enters are opened at all.
// onEntry(done, total) tells how far the walk is through root's own entries.
// Throws DirectoryError for a subdirectory that cannot be opened, entered or
// listed (ResourceError when the system ran short), and ComparisonStopped
// once stopping holds, which is asked during each listing too.
void WalkFiles(const DirectoryHandle& root, bool recursive, const NameFilter& filter,
               const std::function<void(const WalkedFile&)>& visit,
               const std::function<void(std::size_t done, std::size_t total)>& onEntry = {},
               const std::function<bool()>& stopping = {});

}  // namespace quorvane
