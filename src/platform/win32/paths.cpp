/*
 * Puts Windows names and paths into the forms the program compares and walks: the upper-case form
 * of a name, the full path of something that exists, and the steps from a path's root down to its
 * last name.
 */
#include "platform/paths.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace quorvane {

std::string NameAsCompared(std::string_view name) {
    // Windows finds a file whatever the letter case of its name.
    const std::wstring wide = win32::Wide(name);
    if (wide.empty()) return {};
    std::wstring upper(wide.size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                     static_cast<int>(wide.size()), upper.data(),
                                     static_cast<int>(upper.size()), nullptr, nullptr, 0);
    // A failed mapping has length 0 and so gives an empty text, the same as an empty name.
    upper.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return win32::Utf8(upper);
}

// A name is looked up as it stands (see VerbatimPath), so a device's name is
// a file's like any other; ":" would name a stream of a file.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<std::string> CanonicalPath(const std::string& path, SystemError& error) {
    const std::wstring native = win32::NativePath(path);
    // Without a buffer the call returns the size with the terminator, with one the length without
    // it, so the second result trims the text. The comma expression ends in false only to let the
    // condition go on to the attributes, which cannot be read for a path that does not exist.
    const DWORD length = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length == 0 ||
        (full.resize(GetFullPathNameW(native.c_str(), length, full.data(), nullptr)), false) ||
        GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = SystemError::Last();
        return std::nullopt;
    }
    // A drive's root such as "C:\" has three characters and keeps its backslash, without which it
    // would mean the current folder of that drive.
    if (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return win32::Utf8(full);
}

// "C:\a\b" gives "C:\" with "C:\", "C:\a" with "a", and "C:\a\b" with "b"; the empty names between
// doubled backslashes are skipped.
std::vector<PathStep> StepsFromRoot(const std::string& canonicalPath) {
    std::vector<PathStep> steps;
    std::size_t end = canonicalPath.find('\\');
    if (end == std::string::npos) return {{canonicalPath, canonicalPath}};
    steps.push_back({canonicalPath.substr(0, end + 1), canonicalPath.substr(0, end + 1)});
    while (end < canonicalPath.size()) {
        const std::size_t from = end + 1;
        end = canonicalPath.find('\\', from);
        if (end == std::string::npos) end = canonicalPath.size();
        if (end > from)
            steps.push_back({canonicalPath.substr(0, end), canonicalPath.substr(from, end - from)});
    }
    return steps;
}

}  // namespace quorvane
