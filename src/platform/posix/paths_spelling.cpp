// How paths are joined and taken apart where "/" is the only separator.

#include "platform/paths.h"

namespace quorvane {

std::string WithTrailingSeparator(std::string directory) {
    if (directory.empty() || directory.back() != kPathSeparator) directory += kPathSeparator;
    return directory;
}

std::string ParentDirectory(const std::string& path) {
    const auto separator = path.rfind(kPathSeparator);
    if (separator == std::string::npos) return ".";
    if (separator == 0) return std::string(1, kPathSeparator);
    return path.substr(0, separator);
}

std::string FileNameOf(const std::string& path) {
    const auto separator = path.rfind(kPathSeparator);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace quorvane
