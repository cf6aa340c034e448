/*
 * Asks Windows for the current folder and the program's path, fitting the buffer to each answer.
 */
#include "win32_view/program_paths.h"

#include <windows.h>

#include <vector>

#include "platform/wide_text.h"

namespace quorvane::win32_view {

std::string CurrentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    // The extra zeroed element gives an empty string even if the length came back as 0.
    std::vector<wchar_t> folder(length + 1, L'\0');
    GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    return win32::Utf8(folder.data());
}

std::string ProgramFile() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A cut-off path returns the full buffer size, so the buffer doubles, 260 to 520 and on,
        // until there is room to spare.
        if (length < path.size()) return win32::Utf8({path.data(), length});
        path.resize(path.size() * 2);
    }
}

}  // namespace quorvane::win32_view
