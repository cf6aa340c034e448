// Writes the text on the Windows clipboard, as UTF-8 and otherwise unchanged,
// to the file given: what a Windows program pasting it would get. Exit
// status 1 when the clipboard holds no text.
//   clipboard_text.exe FILE

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/wide_text.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    if (!OpenClipboard(nullptr)) return 1;
    std::string text;
    bool found = false;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = quorvane::win32::Utf8(chars);
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) return 1;
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 2;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? 0 : 2;
}
