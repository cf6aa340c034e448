#include "platform/directory_listing.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace quorvane {

std::optional<DirectoryListing> DirectoryListing::Read(const DirectoryHandle& directory,
                                                       SystemError& error,
                                                       const std::function<bool()>& stopping) {
    // The verbatim path: a folder whose name ends in a dot or a blank is
    // listed, not the folder the trimmed name would find.
    const std::wstring pattern = win32::VerbatimJoin(directory.verbatimPath(), "*");
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    DirectoryListing listing;
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's root may hold no entry at all, not even "." and "..".
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return listing;
        error = SystemError::Last();
        return std::nullopt;
    }
    std::size_t read = 0;
    do {
        if (stopAsked(stopping, ++read)) {
            FindClose(search);
            return std::nullopt;
        }
        const std::wstring_view wide(found.cFileName);
        if (wide == L"." || wide == L"..") continue;
        const std::string name = win32::Utf8(wide);
        // Attributes as the system gives them: the directory bit makes a
        // directory, a reparse point is a link; hidden and system files are
        // files like any other.
        const bool isDirectory = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const bool isLink = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        if (!listing.add(name, isDirectory ? EntryKind::Directory : EntryKind::File, isLink)) {
            FindClose(search);
            error = SystemError(ERROR_BUFFER_OVERFLOW);
            return std::nullopt;
        }
    } while (FindNextFileW(search, &found));
    const DWORD last = GetLastError();
    FindClose(search);
    if (last != ERROR_NO_MORE_FILES) {
        error = SystemError(static_cast<int>(last));
        return std::nullopt;
    }
    if (stopping && stopping()) return std::nullopt;
    listing.sortByName();
    return listing;
}

}  // namespace quorvane
