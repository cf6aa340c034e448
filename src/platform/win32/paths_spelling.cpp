// How paths are joined and taken apart on Windows: "\" and "/" both separate,
// and a drive's root ("C:\") keeps its separator.

#include "platform/paths.h"

namespace quorvane {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

std::string WithTrailingSeparator(std::string directory) {
    if (directory.empty() || !IsSeparator(directory.back())) directory += kPathSeparator;
    return directory;
}

std::string ParentDirectory(const std::string& path) {
    const auto separator = LastSeparator(path);
    if (separator == std::string::npos) {
        const auto colon = path.find(':');
        return colon == std::string::npos ? "." : path.substr(0, colon + 1);
    }
    // The root of a drive, or of the current drive, keeps its separator.
    if (separator == 0 || (separator == 2 && path[1] == ':')) return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string FileNameOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace quorvane
