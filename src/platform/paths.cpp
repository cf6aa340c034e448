// What paths have in common on every system, whatever separates their names.

#include "platform/paths.h"

namespace quorvane {

std::string JoinPath(const std::string& directory, std::string_view name) {
    std::string path = WithTrailingSeparator(directory);
    path += name;
    return path;
}

bool IsRelativePathOfNames(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        if (!IsPlainFileName(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace quorvane
