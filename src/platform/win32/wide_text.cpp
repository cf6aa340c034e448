/*
 * Carries text between UTF-8 and the UTF-16 of the W calls, and puts paths into forms that Windows
 * takes. NativePath leaves short paths to the system's normalisation and lengthens only long ones,
 * while VerbatimPath aims at the prefixed form whatever the length, for VerbatimJoin to add names
 * to. The other functions translate file times, lookup errors and device names.
 */
#include "platform/win32/wide_text.h"

#include <algorithm>
#include <cctype>

namespace quorvane::win32 {

std::wstring Wide(std::string_view utf8) {
    // The conversion calls refuse a size of 0, so empty text must not reach them.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // With no flags set, malformed bytes become U+FFFD instead of an error, so two different
    // broken texts can come out alike.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring NativePath(const std::string& path) {
    std::wstring wide = Wide(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // MAX_PATH is 260, so the long form starts at 248 characters, where Windows stops creating
    // directories by their plain path.
    if (wide.size() < MAX_PATH - 12 || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    // The measuring call counts the closing null and this one does not, so the resize cuts the
    // string to the path alone.
    full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    // "\\server\share\A" becomes "\\?\UNC\server\share\A".
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Whether a path is absolute ("C:\..." or "\\server\share\...") and every
// name in it is a plain one, not ".", ".." or empty: a path the system would
// only rewrite by trimming its names.
bool IsAbsolutePathOfNames(std::wstring_view path) {
    // Lies past the root, at 3 for "C:\" and 2 for "\\", so that the root's separators are not
    // taken for empty names. "C:sub" has no such root and is turned down.
    std::size_t start;
    if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2]))
        start = 3;
    else if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != L'?' &&
             path[2] != L'.')
        start = 2;
    else
        return false;
    while (path.size() > start && IsSeparator(path.back())) path.remove_suffix(1);
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::wstring_view name = path.substr(start, end - start);
        if (name.empty() || name == L"." || name == L"..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::wstring VerbatimPath(const std::string& path) {
    std::wstring wide = Wide(path);
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    // GetFullPathNameW would trim "C:\A\sub." to "C:\A\sub", so it is asked only when the path
    // cannot do without it.
    if (!IsAbsolutePathOfNames(wide)) {
        const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
        if (length == 0) return wide;
        std::wstring full(length, L'\0');
        full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
        wide = std::move(full);
    }
    // The system no longer turns "/" into a separator behind the "\\?\" prefix, so it has to be
    // done here.
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // One separator at the end, a drive's root keeps: "C:\".
    while (wide.size() > 3 && wide.back() == L'\\') wide.pop_back();
    // Tested before the share form, which it would match too. A plain "NUL", made full as
    // "\\.\NUL", ends as "\\?\NUL".
    if (wide.rfind(L"\\\\.\\", 0) == 0) return L"\\\\?\\" + wide.substr(4);
    if (wide.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + wide.substr(2);
    return L"\\\\?\\" + wide;
}

std::wstring VerbatimJoin(const std::wstring& directory, std::string_view relative) {
    std::wstring path = directory;
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    // The directory is expected to be verbatim already, so separators are turned only from here
    // on.
    const std::size_t from = path.size();
    path += Wide(relative);
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(from), path.end(), L'/', L'\\');
    return path;
}

FileTime FromFileTime(const FILETIME& time) {
    // 100-nanosecond steps since 1601-01-01; 11,644,473,600 seconds to 1970.
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    const std::int64_t since1970 = ticks - 116444736000000000LL;
    std::int64_t seconds = since1970 / 10000000;
    std::int64_t rest = since1970 % 10000000;
    // Rounds down for times before 1970: -15,000,000 ticks give -1 and -5,000,000, which become
    // second -2 and 500,000,000 ns.
    if (rest < 0) {
        --seconds;
        rest += 10000000;
    }
    return {seconds, static_cast<std::uint32_t>(rest * 100)};
}

bool MeansNoSuchFile(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_CANT_RESOLVE_FILENAME:
            return true;
        default:
            return false;
    }
}

bool IsDeviceName(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && (base.back() == ' ')) base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    // "COM10" fails on its length and "COM0" on its digit.
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace quorvane::win32
