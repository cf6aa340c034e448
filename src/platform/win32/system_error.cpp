#include "platform/system_error.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

constexpr int kIsADirectory = -2;

}  // namespace

SystemError SystemError::Last() { return SystemError(static_cast<int>(GetLastError())); }
SystemError SystemError::IsADirectory() { return SystemError(kIsADirectory); }

std::string SystemError::reason() const {
    if (code_ == kNotARegularFile) return "Not a regular file";
    if (code_ == kIsADirectory) return "Is a directory";
    wchar_t* text = nullptr;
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
