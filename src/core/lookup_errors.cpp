/*
 * Turns failed lookups and opens into the errors that callers report, keeping a shortage of
 * resources apart from a directory that cannot be used. RequireLookup throws by way of
 * ThrowLookupError, while ShortageOf just returns what it found.
 */
#include "core/lookup_errors.h"

#include "core/errors.h"

namespace quorvane {

DirectoryHandle OpenComparedDirectory(const std::string& path, bool forListing) {
    SystemError error;
    DirectoryHandle directory = forListing ? DirectoryHandle::OpenForListing(path, error)
                                           : DirectoryHandle::OpenForLookup(path, error);
    if (!directory.valid()) throw UnopenedSideError(path, error.reason());
    return directory;
}

void ThrowLookupError(const std::string& directory, const SystemError& error) {
    if (error.isShortage()) throw ResourceError(directory, error.reason());
    throw DirectoryError(directory, error.reason());
}

void RequireLookup(const OpenedFile& file, const DirectoryHandle& directory) {
    if (file.error) ThrowLookupError(directory.path(), file.error);
}

// The pointer leads into file and is good only as long as file is; errors of other kinds give
// null.
const SystemError* ShortageOf(const OpenedFile& file) {
    if (file.error.isShortage()) return &file.error;
    if (file.openError.isShortage()) return &file.openError;
    return nullptr;
}

}  // namespace quorvane
