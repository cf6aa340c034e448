#include "platform/directory_handle.h"

#include <windows.h>

#include "platform/paths.h"
#include "platform/wide_text.h"

namespace quorvane {
namespace {

// Whether path names a directory that is no link (a reparse point).
bool IsPlainDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::NativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether path names a link (a reparse point).
bool IsLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::NativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

DirectoryHandle DirectoryHandle::Open(const std::string& path, int access, SystemError& error) {
    // Held open without delete sharing, the directory can be neither removed
    // nor renamed while it is compared: names joined to its path find the
    // directory that was opened.
    const HANDLE handle =
        CreateFileW(win32::NativePath(path).c_str(), static_cast<DWORD>(access) | SYNCHRONIZE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = SystemError::Last();
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        error = SystemError(ERROR_DIRECTORY);
        return {};
    }
    return DirectoryHandle(reinterpret_cast<std::intptr_t>(handle), path);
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
    return OpenIfRegular(JoinPath(path_, name));
}

OpenedFile DirectoryHandle::openIfRegular(const char* name) const {
    if (!valid()) return {};
    return OpenIfRegular(JoinPath(path_, name));
}

DirectoryHandle DirectoryHandle::openSubdirectory(const char* name, SystemError& error) const {
    const std::string path = JoinPath(path_, name);
    if (!valid() || !IsPlainDirectory(path)) {
        error = SystemError(ERROR_DIRECTORY);
        return {};
    }
    return OpenForListing(path, error);
}

OpenedFile DirectoryHandle::openBeneath(const std::string& relativePath) const {
    if (!valid() || !IsRelativePathOfNames(relativePath)) return {};
    // Every folder on the way must be a folder of B, not a link: no link is
    // followed below the top, so nothing leads out of the directory.
    std::string path = path_;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relativePath.find('/', start)) != std::string::npos;
         start = slash + 1) {
        path = JoinPath(path, relativePath.substr(start, slash - start));
        if (!IsPlainDirectory(path)) return {};
    }
    path = JoinPath(path, relativePath.substr(start));
    if (IsLink(path)) return {};
    return OpenIfRegular(path);
}

// Below a top no link is followed at all, so nothing leads out of it.
OpenedFile DirectoryHandle::openBelow(const char* name, const DirectoryHandle&,
                                      const std::string&) const {
    if (!valid()) return {};
    const std::string path = JoinPath(path_, name);
    if (IsLink(path)) return {};
    return OpenIfRegular(path);
}

DirectoryHandle DirectoryHandle::openSubfolderBelow(const char* name, const DirectoryHandle&,
                                                    const std::string&, SystemError& error) const {
    const std::string path = JoinPath(path_, name);
    if (!valid() || !IsPlainDirectory(path)) return {};
    return OpenForLookup(path, error);
}

}  // namespace quorvane
