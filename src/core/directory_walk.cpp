#include "core/directory_walk.h"

#include "core/errors.h"
#include "core/lookup_errors.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

void Walk(const std::shared_ptr<const DirectoryHandle>& holder, const DirectoryHandle& directory,
          const std::string& prefix, bool recursive,
          const std::function<void(const WalkedFile&)>& visit,
          const std::function<void(std::size_t, std::size_t)>* onEntry,
          const std::function<bool()>& stopping) {
    SystemError error;
    const auto listing = DirectoryListing::Read(directory, error, stopping);
    if (!listing && !error) throw ComparisonStopped();
    if (!listing) ThrowLookupError(directory.path(), error);
    std::string relative;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (onEntry && *onEntry) (*onEntry)(i, listing->size());
        const EntryKind kind = listing->kind(i);
        if (kind == EntryKind::File) {
            relative.assign(prefix).append(listing->name(i));
            visit({relative, directory, listing->cName(i), holder});
        } else if (kind == EntryKind::Directory && recursive && !listing->isLink(i)) {
            auto sub = std::make_shared<const DirectoryHandle>(
                directory.openSubdirectory(listing->cName(i), error));
            if (!sub->valid())
                ThrowLookupError(JoinPath(directory.path(), listing->name(i)), error);
            if ((error = sub->checkEnterable())) ThrowLookupError(sub->path(), error);
            Walk(sub, *sub, prefix + std::string(listing->name(i)) + "/", recursive, visit, nullptr,
                 stopping);
        }
    }
    if (onEntry && *onEntry) (*onEntry)(listing->size(), listing->size());
}

}  // namespace

void WalkFiles(const DirectoryHandle& root, bool recursive,
               const std::function<void(const WalkedFile&)>& visit,
               const std::function<void(std::size_t, std::size_t)>& onEntry,
               const std::function<bool()>& stopping) {
    Walk(nullptr, root, "", recursive, visit, &onEntry, stopping);
}

}  // namespace quorvane
