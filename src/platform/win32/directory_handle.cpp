#include "platform/directory_handle.h"

#include <windows.h>

#include "platform/paths.h"
#include "platform/win32/open_by_path.h"
#include "platform/win32/wide_text.h"

// Every name below a directory is joined, as it stands, to the directory's
// verbatim ("\\?\") path: Win32 path normalisation would otherwise drop a
// name's trailing dots and blanks and open a device for "aux.txt", so that
// another file than the one listed would be compared.

namespace quorvane {
namespace {

// Whether a verbatim path names a directory that is no link (a reparse point).
bool IsPlainDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether a verbatim path names a link (a reparse point).
bool IsLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A directory's handle, or invalid with the system's reason. Held open
// without delete sharing, the directory can be neither removed nor renamed
// while it is compared: names joined to its path find the directory that was
// opened.
std::intptr_t OpenDirectory(const std::wstring& path, int access, SystemError& error) {
    const HANDLE handle = CreateFileW(path.c_str(), static_cast<DWORD>(access) | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = SystemError::Last();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        error = SystemError(ERROR_DIRECTORY);
        return -1;
    }
    return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

DirectoryHandle DirectoryHandle::Open(const std::string& path, int access, SystemError& error) {
    std::wstring verbatim = win32::VerbatimPath(path);
    const std::intptr_t native = OpenDirectory(verbatim, access, error);
    if (native == kInvalid) return {};
    return DirectoryHandle(native, path, std::move(verbatim));
}

DirectoryHandle DirectoryHandle::OpenForListing(const std::string& path, SystemError& error) {
    return Open(path, FILE_LIST_DIRECTORY, error);
}

DirectoryHandle DirectoryHandle::OpenForLookup(const std::string& path, SystemError& error) {
    return Open(path, FILE_READ_ATTRIBUTES, error);
}

SystemError DirectoryHandle::checkEnterable() const { return {}; }

OpenedFile DirectoryHandle::openListed(const char* name) const {
    if (!valid()) return {};
    return win32::OpenIfRegularAt(win32::VerbatimJoin(verbatimPath_, name));
}

OpenedFile DirectoryHandle::openIfRegular(const char* name) const {
    if (!valid()) return {};
    return win32::OpenIfRegularAt(win32::VerbatimJoin(verbatimPath_, name));
}

DirectoryHandle DirectoryHandle::openSubdirectory(const char* name, SystemError& error) const {
    std::wstring verbatim = win32::VerbatimJoin(verbatimPath_, name);
    if (!valid() || !IsPlainDirectory(verbatim)) {
        error = SystemError(ERROR_DIRECTORY);
        return {};
    }
    const std::intptr_t native = OpenDirectory(verbatim, FILE_LIST_DIRECTORY, error);
    if (native == kInvalid) return {};
    return DirectoryHandle(native, JoinPath(path_, name), std::move(verbatim));
}

OpenedFile DirectoryHandle::openBeneath(const std::string& relativePath) const {
    if (!valid() || !IsRelativePathOfNames(relativePath)) return {};
    // Every folder on the way must be a folder of B, not a link: no link is
    // followed below the top, so nothing leads out of the directory.
    std::wstring path = verbatimPath_;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relativePath.find('/', start)) != std::string::npos;
         start = slash + 1) {
        path =
            win32::VerbatimJoin(path, std::string_view(relativePath).substr(start, slash - start));
        if (!IsPlainDirectory(path)) return {};
    }
    path = win32::VerbatimJoin(path, std::string_view(relativePath).substr(start));
    if (IsLink(path)) return {};
    return win32::OpenIfRegularAt(path);
}

// Below a top no link is followed at all, so nothing leads out of it.
OpenedFile DirectoryHandle::openBelow(const char* name, const DirectoryHandle&,
                                      const std::string&) const {
    if (!valid()) return {};
    const std::wstring path = win32::VerbatimJoin(verbatimPath_, name);
    if (IsLink(path)) return {};
    return win32::OpenIfRegularAt(path);
}

DirectoryHandle DirectoryHandle::openSubfolderBelow(const char* name, const DirectoryHandle&,
                                                    const std::string&, SystemError& error) const {
    std::wstring verbatim = win32::VerbatimJoin(verbatimPath_, name);
    if (!valid() || !IsPlainDirectory(verbatim)) return {};
    const std::intptr_t native = OpenDirectory(verbatim, FILE_READ_ATTRIBUTES, error);
    if (native == kInvalid) return {};
    return DirectoryHandle(native, JoinPath(path_, name), std::move(verbatim));
}

}  // namespace quorvane
