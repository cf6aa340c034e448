/*
 * Resolves paths through the file system, vets single names and splits a canonical path into its
 * steps. StepsFromRoot needs the form CanonicalPath returns: absolute, without doubled or trailing
 * slashes.
 */
#include "platform/paths.h"

#include <cstdlib>

namespace quorvane {

std::optional<std::string> CanonicalPath(const std::string& path, SystemError& error) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) {
        error = SystemError::Last();
        return std::nullopt;
    }
    std::string canonical = resolved;
    std::free(resolved);
    return canonical;
}

std::string NameAsCompared(std::string_view name) { return std::string(name); }

bool IsPlainFileName(std::string_view name) {
    // The explicit length 2 keeps the NUL in the searched set.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::vector<PathStep> StepsFromRoot(const std::string& canonicalPath) {
    std::vector<PathStep> steps{{"/", "/"}};
    // "/usr/lib" adds {"/usr", "usr"}, then {"/usr/lib", "lib"}; "/" alone adds nothing.
    std::size_t from = 1;
    while (from < canonicalPath.size()) {
        const std::size_t slash = canonicalPath.find('/', from);
        const std::size_t end = slash == std::string::npos ? canonicalPath.size() : slash;
        steps.push_back({canonicalPath.substr(0, end), canonicalPath.substr(from, end - from)});
        from = end + 1;
    }
    return steps;
}

}  // namespace quorvane
