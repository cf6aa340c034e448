/*
 * Decides by two lists of patterns which files and folders take part, asking the exclusions before
 * the inclusions. entersFolder and takesFile each answer for a single step of a walk, and
 * takesPath joins them for a whole path. All three rest on AnyMatches, which tries the last name
 * of a path and then the path itself.
 */
#include "core/name_filter.h"

#include "platform/paths.h"

namespace quorvane {

NameFilter::NameFilter(const std::vector<std::string>& include,
                       const std::vector<std::string>& exclude, bool ignoreCase) {
    const auto letterCase = ignoreCase || kFileSystemsIgnoreLetterCase
                                ? NamePattern::LetterCase::Ignored
                                : NamePattern::LetterCase::Matters;
    for (const std::string& text : include) include_.emplace_back(text, letterCase);
    for (const std::string& text : exclude) exclude_.emplace_back(text, letterCase);
}

bool NameFilter::AnyMatches(const std::vector<NamePattern>& patterns, std::string_view relative) {
    const std::size_t slash = relative.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? relative : relative.substr(slash + 1);
    // For an entry of the top the name is the whole path, and the size test saves matching it
    // twice.
    for (const NamePattern& pattern : patterns)
        if (pattern.matches(name) || (name.size() != relative.size() && pattern.matches(relative)))
            return true;
    return false;
}

std::vector<std::string> NameFilter::TextsOf(const std::vector<NamePattern>& patterns) {
    std::vector<std::string> texts;
    for (const NamePattern& pattern : patterns) texts.push_back(pattern.text());
    return texts;
}

bool NameFilter::takesFile(std::string_view relative) const {
    // An excluded folder does not show here: with "obj" excluded, "obj/x.o" passes, as neither
    // "x.o" nor the path matches "obj".
    if (AnyMatches(exclude_, relative)) return false;
    return include_.empty() || AnyMatches(include_, relative);
}

bool NameFilter::entersFolder(std::string_view relative) const {
    return !AnyMatches(exclude_, relative);
}

bool NameFilter::takesPath(std::string_view relative) const {
    if (exclude_.empty() && include_.empty()) return true;
    // For "a/b/c.txt" this asks about "a", then "a/b"; the file itself is left to takesFile.
    for (std::size_t slash = relative.find('/'); slash != std::string_view::npos;
         slash = relative.find('/', slash + 1))
        if (!entersFolder(relative.substr(0, slash))) return false;
    return takesFile(relative);
}

}  // namespace quorvane
