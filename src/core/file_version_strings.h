#pragma once

#include "platform/file_handle.h"
#include "version_resource/version_strings.h"

namespace quorvane {

// The nine values of an opened file's version resource (all empty where it is
// no regular file that could be opened, or has none), in the language the
// system's loader gives this user where the resource is held in several.
// The one reader of version strings from files.
VersionStrings VersionStringsOf(const OpenedFile& file, VersionLookup lookup);

}  // namespace quorvane
