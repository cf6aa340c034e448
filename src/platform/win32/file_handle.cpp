/*
 * Opens files for reading and reads them through Win32 handles. The openers first ask for the
 * path's attributes, so a directory or a missing file is turned away without being opened, and
 * then check the handle, which shows what was really opened. OpenIfRegular and OpenIfRegularIn
 * form the path differently and share OpenIfRegularAt for the rest. Reads either name their offset
 * or continue from the file position.
 */
#include "platform/file_handle.h"

#include <windows.h>

#include "platform/native_handle.h"
#include "platform/paths.h"
#include "platform/win32/open_by_path.h"
#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

// Read access with full sharing: another program may have the file open for
// anything, as a file is read on Windows.
HANDLE OpenForReading(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileStatus StatusOf(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& lastWrite) {
    FileStatus status;
    status.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Directory : FileKind::Regular;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined; a high part of 1
    // and a low part of 0 give 4294967296.
    status.length =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow);
    status.lastWrite = win32::FromFileTime(lastWrite);
    return status;
}

}  // namespace

void CloseNativeHandle(std::intptr_t native) { CloseHandle(Handle(native)); }

// Fills the whole buffer or reports failure: each pass asks for what is still missing, starting at
// offset + done, so a short read is carried on. After a failure, part of the buffer may already be
// written. A length of 0 succeeds without a call.
bool FileHandle::readFromSystem(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED at{};
        const std::uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        // One call takes a 32-bit count. Without the cap of 1 GiB a length of 4 GiB would be cut
        // to 0; with it, 3 GiB takes at least three passes.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(Handle(native_), out + done, wanted, &got, &at) || got == 0)
            return false;  // an error, or the file shrank under us
        done += got;
    }
    return true;
}

// Reads on from the handle's file position and moves it. A result of 0 for a non-zero length is
// the end of the file, and fewer bytes than asked for are no error.
std::optional<std::size_t> FileHandle::read(char* out, std::size_t length,
                                            SystemError& error) const {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
    if (!ReadFile(Handle(native_), out, wanted, &got, nullptr)) {
        error = SystemError::Last();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

// Makes one call, so it may return less than asked. On a handle opened for synchronous use, as
// here, ReadFile with an offset also moves the file position, so a later read() goes on from
// there.
std::optional<std::size_t> FileHandle::readSomeAt(std::uint64_t offset, std::uint8_t* out,
                                                  std::size_t length, SystemError& error) const {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(Handle(native_), out, wanted, &got, &at)) {
        // A read that starts at or after the end is the end, not an error.
        if (GetLastError() == ERROR_HANDLE_EOF) return 0;
        error = SystemError::Last();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

// Asks the open handle and not the path, so the answer stays with this file even if its name now
// belongs to another.
std::optional<FileStatus> FileHandle::statusNow(SystemError& error) const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(Handle(native_), &info)) {
        error = SystemError::Last();
        return std::nullopt;
    }
    return StatusOf(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow,
                    info.ftLastWriteTime);
}

OpenedFile win32::OpenIfRegularAt(const std::wstring& native, SystemError* whyNotRegular) {
    OpenedFile file;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (whyNotRegular) *whyNotRegular = SystemError(static_cast<int>(error));
        // A missing file is an ordinary answer: file.error stays empty then and is set for other
        // failures, while whyNotRegular gets the reason in both cases.
        if (!win32::MeansNoSuchFile(error)) file.error = SystemError(static_cast<int>(error));
        return file;
    }
    if (whyNotRegular && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        *whyNotRegular = SystemError::IsADirectory();
    file.status = StatusOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                           data.ftLastWriteTime);
    if (file.status.kind != FileKind::Regular) return file;
    // Opened, a link leads to its file, whose facts then count.
    FileHandle handle(reinterpret_cast<std::intptr_t>(OpenForReading(native)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle.valid()) {  // held by another program, or no permission: size -1
        file.openError = SystemError::Last();
        return file;
    }
    // The attributes do not tell a device or a pipe from a file, but the handle does; such a
    // handle is not passed on, and the kind becomes Other.
    if (GetFileType(Handle(handle.native())) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(Handle(handle.native()), &info)) {
        file.status.kind = FileKind::Other;
        return file;
    }
    file.status = StatusOf(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow,
                           info.ftLastWriteTime);
    if (file.status.kind == FileKind::Regular) file.handle = std::move(handle);
    return file;
}

OpenedFile OpenIfRegular(const std::string& path, SystemError* whyNotRegular) {
    // A path given whole is read as the system reads it, where a device's
    // name opens the device: such a name is never opened.
    if (win32::IsDeviceName(FileNameOf(path))) {
        if (whyNotRegular) *whyNotRegular = SystemError::NotARegularFile();
        return {};
    }
    return win32::OpenIfRegularAt(win32::NativePath(path), whyNotRegular);
}

// No test for device names is needed: in a verbatim path "aux.txt" is a file name like any other.
OpenedFile OpenIfRegularIn(const std::string& directory, std::string_view name,
                           SystemError* whyNotRegular) {
    return win32::OpenIfRegularAt(win32::VerbatimJoin(win32::VerbatimPath(directory), name),
                                  whyNotRegular);
}

SystemError CheckRegularFile(const std::string& path) {
    if (win32::IsDeviceName(FileNameOf(path))) return SystemError::NotARegularFile();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::NativePath(path).c_str(), GetFileExInfoStandard, &data))
        return SystemError::Last();
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return SystemError::IsADirectory();
    return {};
}

FileHandle OpenRegularFileForReading(const std::string& path, SystemError& error) {
    // The assignment also clears an error left from before when the check passes.
    if ((error = CheckRegularFile(path))) return FileHandle();
    FileHandle file(reinterpret_cast<std::intptr_t>(OpenForReading(win32::NativePath(path))));
    if (!file.valid()) {
        error = SystemError::Last();
        return file;
    }
    if (GetFileType(Handle(file.native())) != FILE_TYPE_DISK) {
        error = SystemError::NotARegularFile();
        return FileHandle();
    }
    return file;
}

}  // namespace quorvane
