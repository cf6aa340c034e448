/*
 * Saves a file by writing the whole new content to a temporary file in the target's own folder and
 * then swapping it into place, so the target itself is not written before the swap. A link is
 * resolved first, so that its file is replaced and the link stays. Each failure after the
 * temporary file is made goes through one exit that deletes it. The temporary name is shared with
 * the console handler through a global buffer and a flag.
 */
#include "platform/atomic_file.h"

#include <windows.h>

#include <atomic>
#include <cwchar>

#include "platform/paths.h"
#include "platform/wide_text.h"

namespace quorvane {
namespace {

// While a save's temporary file exists, its name, for the console handler.
wchar_t g_unfinished[32768];
// Set only after the buffer holds a complete name and cleared before the buffer is rewritten, so
// that the handler, which runs on a thread of its own, does not read a half-copied path.
std::atomic<bool> g_hasUnfinished{false};

BOOL WINAPI RemoveUnfinishedThenEnd(DWORD) {
    if (g_hasUnfinished.load()) DeleteFileW(g_unfinished);
    return FALSE;  // the next handler, in the end the system's, ends the program
}

void Remember(const std::wstring& path) {
    g_hasUnfinished = false;
    // A path of 32767 units still fits with its terminator; a longer one leaves the flag off, and
    // the save goes on without a name for the handler.
    if (path.size() >= std::size(g_unfinished)) return;
    std::wmemcpy(g_unfinished, path.c_str(), path.size() + 1);
    g_hasUnfinished = true;
}

void Forget() { g_hasUnfinished = false; }

// The file a path finally names, when it exists and is a link.
std::wstring FinalTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    // Access 0 is enough to ask for a name, and without the open-reparse-point flag the call
    // follows the link to its end.
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    wchar_t final[32768];
    const DWORD length = GetFinalPathNameByHandleW(file, final, 32768, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return length > 0 && length < 32768 ? std::wstring(final, length) : path;
}

}  // namespace

SystemError ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return SystemError(ERROR_PATH_NOT_FOUND);
    const std::wstring target = FinalTarget(win32::NativePath(path));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return SystemError::IsADirectory();
    if (existed && (attributes & FILE_ATTRIBUTE_READONLY)) return SystemError(ERROR_ACCESS_DENIED);

    // A short name beside the target: its own name may use every character a
    // name may have.
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder =
        separator == std::wstring::npos ? L"." : target.substr(0, separator);
    static std::atomic<unsigned> counter{0};
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Only a name already taken leads to another try, with the next counter value; any other
    // failure ends the save at once.
    for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + L"\\.quorvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(counter++) + L".tmp";
        Remember(temporary);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            const SystemError error = SystemError::Last();
            Forget();
            return error;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        Forget();
        return SystemError(ERROR_FILE_EXISTS);
    }
    // Needs the handle closed, because the file was opened without sharing and could not be
    // deleted while open. The error is an argument, so it is taken before the deletion can change
    // the system's last error.
    auto abandon = [&](SystemError error) {
        DeleteFileW(temporary.c_str());
        Forget();
        return error;
    };
    bool ok = true;
    while (ok && !bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        ok = WriteFile(file, bytes.data(), chunk, &written, nullptr) && written > 0;
        bytes.remove_prefix(ok ? written : 0);
    }
    // Flushed before the swap, so that the target's name does not pass to content still waiting in
    // the cache.
    if (ok) ok = FlushFileBuffers(file);
    const SystemError writeError = ok ? SystemError() : SystemError::Last();
    if (!CloseHandle(file) && ok) return abandon(SystemError::Last());
    if (!ok) return abandon(writeError);

    // The file takes the target's place whole: ReplaceFileW keeps the replaced
    // file's attributes and security.
    const bool placed = existed ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                : MoveFileExW(temporary.c_str(), target.c_str(),
                                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) return abandon(SystemError::Last());
    Forget();
    return {};
}

void RemoveUnfinishedSavesOnInterrupt() { SetConsoleCtrlHandler(RemoveUnfinishedThenEnd, TRUE); }

}  // namespace quorvane
