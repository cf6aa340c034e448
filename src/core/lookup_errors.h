#pragma once

#include <string>

#include "platform/directory_handle.h"
#include "platform/file_handle.h"
#include "platform/system_error.h"

namespace quorvane {

// A directory compared or recorded through one handle, opened for listing or
// for lookups only; where it cannot be opened, the UnopenedSideError naming it
// and the reason.
DirectoryHandle OpenComparedDirectory(const std::string& path, bool forListing);

// A name that could not be looked up in directory for another reason than
// that there is no such name: the directory cannot be searched
// (DirectoryError), or the system ran short (ResourceError).
[[noreturn]] void ThrowLookupError(const std::string& directory, const SystemError& error);

// Throws as above when the lookup of file in directory failed: the
// comparison could not say what the directory holds.
void RequireLookup(const OpenedFile& file, const DirectoryHandle& directory);

// The shortage of descriptors or memory that looking file up or opening it
// met, if any.
const SystemError* ShortageOf(const OpenedFile& file);

}  // namespace quorvane
