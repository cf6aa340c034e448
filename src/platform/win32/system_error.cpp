/*
 * Holds Win32 error codes as SystemError values, tells which of them mean that a resource ran
 * short, and puts them into words. Code 0 means no error and has no words.
 */
#include "platform/system_error.h"

#include <windows.h>

#include "platform/wide_text.h"

namespace quorvane {
namespace {

constexpr int kIsADirectory = -2;

}  // namespace

// To be called straight after the failing call, as a later Win32 call on the thread may overwrite
// the code.
SystemError SystemError::Last() { return SystemError(static_cast<int>(GetLastError())); }
SystemError SystemError::IsADirectory() { return SystemError(kIsADirectory); }

bool SystemError::isShortage() const {
    switch (code_) {
        case ERROR_TOO_MANY_OPEN_FILES:
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_NO_SYSTEM_RESOURCES:
        case ERROR_NONPAGED_SYSTEM_RESOURCES:
        case ERROR_PAGED_SYSTEM_RESOURCES:
        case ERROR_COMMITMENT_LIMIT:
            return true;
        default:
            return false;
    }
}

std::string SystemError::reason() const {
    if (code_ == 0) return {};
    if (code_ == kNotARegularFile) return "Not a regular file";
    if (code_ == kIsADirectory) return "Is a directory";
    wchar_t* text = nullptr;
    // The system allocates the text, so the pointer's own address is passed and LocalFree releases
    // it. Inserts such as %1 stay as they are, since no arguments are given.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code_), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0 || !text) return "error " + std::to_string(code_);
    std::wstring message(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return win32::Utf8(message);
}

}  // namespace quorvane
