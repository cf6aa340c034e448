#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/name_pattern.h"

namespace quorvane {

// Which files take part in a comparison or a record. With patterns to
// include, only the files that one of them matches; never a file that a
// pattern to exclude matches, nor any file of a folder it matches, which is
// not even entered. Exclusions win over inclusions; a folder need match no
// pattern to include. Each pattern is matched against the name of the file
// or folder and against its path from the top ("sub/name"), so "*.pdb" leaves
// out every such file and "sub/*.pdb" those directly in sub only. A file left
// out counts nowhere: it is neither compared nor found on one side only.
class NameFilter {
  public:
    // Takes every file.
    NameFilter() = default;
    // Letter case is ignored where asked, and always on Windows, whose file
    // systems ignore it. Throws PatternError for a pattern written wrong.
    NameFilter(const std::vector<std::string>& include, const std::vector<std::string>& exclude,
               bool ignoreCase);

    bool takesEverything() const { return include_.empty() && exclude_.empty(); }
    // Whether the file at relative takes part (its folders aside).
    bool takesFile(std::string_view relative) const;
    // Whether the folder at relative is entered.
    bool entersFolder(std::string_view relative) const;
    // Whether the file at relative takes part and each folder on its way is
    // entered, for a path that no walk found (a data file's record).
    bool takesPath(std::string_view relative) const;

    std::vector<std::string> includeTexts() const { return TextsOf(include_); }
    std::vector<std::string> excludeTexts() const { return TextsOf(exclude_); }

  private:
    static bool AnyMatches(const std::vector<NamePattern>& patterns, std::string_view relative);
    static std::vector<std::string> TextsOf(const std::vector<NamePattern>& patterns);

    std::vector<NamePattern> include_;
    std::vector<NamePattern> exclude_;
};

}  // namespace quorvane
