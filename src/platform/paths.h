#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_error.h"

namespace quorvane {

// The one place that knows how paths are spelt on this system.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
// Whether the system's own file systems find a name whatever its letter case
// (Linux's do not, though a FAT, exFAT or SMB folder mounted there does).
inline constexpr bool kFileSystemsIgnoreLetterCase = true;
#else
inline constexpr char kPathSeparator = '/';
inline constexpr bool kFileSystemsIgnoreLetterCase = false;
#endif

// The directory with one separator at its end, the form names are joined to.
std::string WithTrailingSeparator(std::string directory);
// directory, one separator, name.
std::string JoinPath(const std::string& directory, std::string_view name);
// The part of path before its last separator: the directory a file lies in.
// A name without a separator lies in "."; the root's parent is the root.
std::string ParentDirectory(const std::string& path);
// The part of path after its last separator.
std::string FileNameOf(const std::string& path);

// A name as the file system compares names, for matching names of two
// listings: the bytes themselves here; on Windows, letter case aside.
std::string NameAsCompared(std::string_view name);

// Whether a name, from a data file say, names an entry directly inside a
// directory: not empty, not "." or "..", without a separator or a NUL, so
// that it cannot reach outside the directory it is looked up in.
bool IsPlainFileName(std::string_view name);

// Whether a name is a relative path of plain names, "sub/dir/name": each part
// a plain file name, none empty.
bool IsRelativePathOfNames(std::string_view path);

// The absolute path without links, "." or "..", as the system reports it once
// entered; nothing, with the system's reason, when it cannot be resolved.
std::optional<std::string> CanonicalPath(const std::string& path, SystemError& error);

// Every directory from the root down to a canonical path: each one's path and
// the name it is shown by (the root by its path).
struct PathStep {
    std::string path;
    std::string name;
};
std::vector<PathStep> StepsFromRoot(const std::string& canonicalPath);

}  // namespace quorvane
