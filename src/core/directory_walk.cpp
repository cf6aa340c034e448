/*
 * Walks a directory tree depth first and hands each accepted file to a callback while the
 * directory holding it is open. WalkFiles starts the recursion at the root; Walk reads one whole
 * listing, then takes its entries in the listing's order and descends into a subdirectory as soon
 * as it comes up. Failures leave as exceptions, so files visited before one have already reached
 * the callback.
 */
#include "core/directory_walk.h"

#include "core/errors.h"
#include "core/lookup_errors.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

// Whether the link name of directory, at relative below root, leads to a file
// beneath root.
bool LeadsToAFileBeneath(const DirectoryHandle& root, const std::string& relative,
                         const DirectoryHandle& directory, const char* name) {
    const OpenedFile file = root.openBeneath(relative);
    // Tested before the general error, so that a shortage is not reported as a file that cannot be
    // opened.
    if (const SystemError* shortage = ShortageOf(file))
        throw ResourceError(JoinPath(directory.path(), name), shortage->reason());
    if (file.error) throw FileOpenError(JoinPath(directory.path(), name), file.error.reason());
    return file.status.kind == FileKind::Regular;
}

void Walk(const DirectoryHandle& root, const std::shared_ptr<const DirectoryHandle>& holder,
          const DirectoryHandle& directory, const std::string& prefix, bool recursive,
          const NameFilter& filter, const std::function<void(const WalkedFile&)>& visit,
          const std::function<void(std::size_t, std::size_t)>* onEntry,
          const std::function<bool()>& stopping) {
    SystemError error;
    const auto listing = DirectoryListing::Read(directory, error, stopping);
    // No listing and no error means that stopping ended the read; this must come before the next
    // test, which would report an error that isn't there.
    if (!listing && !error) throw ComparisonStopped();
    if (!listing) ThrowLookupError(directory.path(), error);
    std::string relative;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (onEntry && *onEntry) (*onEntry)(i, listing->size());
        const EntryKind kind = listing->kind(i);
        if (kind == EntryKind::File) {
            relative.assign(prefix).append(listing->name(i));
            if (!filter.takesFile(relative)) continue;
            // The filter has already run, so no link is opened for a name it refuses. Without
            // recursion, links are visited unchecked.
            if (recursive && listing->isLink(i) &&
                !LeadsToAFileBeneath(root, relative, directory, listing->cName(i)))
                continue;
            // The visitor gets references, and relative is overwritten for the next entry: it must
            // copy what it keeps.
            visit({relative, directory, listing->cName(i), holder});
        } else if (kind == EntryKind::Directory && recursive && !listing->isLink(i)) {
            relative.assign(prefix).append(listing->name(i));
            if (!filter.entersFolder(relative)) continue;
            // Shared, so that a visitor that copies holder keeps this directory open after the
            // walk has moved on.
            auto sub = std::make_shared<const DirectoryHandle>(
                directory.openSubdirectory(listing->cName(i), error));
            if (!sub->valid())
                ThrowLookupError(JoinPath(directory.path(), listing->name(i)), error);
            if ((error = sub->checkEnterable())) ThrowLookupError(sub->path(), error);
            // Passing no onEntry keeps the progress in terms of the root's own entries.
            Walk(root, sub, *sub, relative + "/", recursive, filter, visit, nullptr, stopping);
        }
    }
    if (onEntry && *onEntry) (*onEntry)(listing->size(), listing->size());
}

}  // namespace

void WalkFiles(const DirectoryHandle& root, bool recursive, const NameFilter& filter,
               const std::function<void(const WalkedFile&)>& visit,
               const std::function<void(std::size_t, std::size_t)>& onEntry,
               const std::function<bool()>& stopping) {
    Walk(root, nullptr, root, "", recursive, filter, visit, &onEntry, stopping);
}

}  // namespace quorvane
