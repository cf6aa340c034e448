/*
 * Finds the Windows and system directories, the desktop folder and the drive roots, and returns
 * them as UTF-8. The desktop is looked up in the registry first and under the Windows directory
 * second. Drive roots serve as mount points, and a path is matched to one by its drive letter.
 */
#include "platform/desktop_places.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "platform/wide_text.h"

namespace quorvane {
namespace {

std::string TrimmedBlanks(std::string text) {
    // The cast keeps the bytes of UTF-8 text at 0x80 and above from counting as blanks where char
    // is signed.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    return text.substr(first);
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::NativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string WindowsDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return TrimmedBlanks(win32::Utf8(std::wstring_view(buffer, length)));
}

std::string SystemDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return TrimmedBlanks(win32::Utf8(std::wstring_view(buffer, length)));
}

std::string GetDesktopDirectory() {
    // The shell's recorded folder, when its key existed and holds the value;
    // the key is created, empty, when it is missing, as Windows programs do.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                        const_cast<wchar_t*>(L"Desktop"), REG_OPTION_NON_VOLATILE, KEY_READ,
                        nullptr, &key, &disposition) == ERROR_SUCCESS) {
        std::string recorded;
        bool found = false;
        if (disposition == REG_OPENED_EXISTING_KEY) {
            wchar_t value[MAX_PATH + 1] = {};
            // The last unit is kept out of the size offered and stays zero, so wcslen finds an end
            // even if the stored value has none. A value too long for the buffer makes the query
            // fail, and the fallback is used.
            DWORD size = sizeof value - sizeof(wchar_t);
            if (RegQueryValueExW(key, L"Desktop", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                                 &size) == ERROR_SUCCESS) {
                found = true;
                recorded = win32::Utf8(std::wstring_view(value, std::wcslen(value)));
            }
        }
        RegCloseKey(key);
        // A recorded value is final even when it is empty; the fallback serves only when no value
        // could be read.
        if (found) return TrimmedBlanks(recorded);
    }
    const std::string fallback = WindowsDirectory() + "\\ﾃﾞｽｸﾄｯﾌﾟ";
    return IsDirectory(fallback) ? fallback : std::string();
}

std::vector<std::string> MountPoints() {
    wchar_t drives[512];
    const DWORD length = GetLogicalDriveStringsW(512, drives);
    std::vector<std::string> points;
    // The buffer holds "C:\", a zero, "D:\", a zero and one more zero, so the step past each
    // terminator lands on the next drive or on the empty string that ends the loop.
    for (const wchar_t* drive = drives; length > 0 && length < 512 && *drive;
         drive += std::wcslen(drive) + 1)
        points.push_back(win32::Utf8(drive));
    if (points.empty()) points.push_back("C:\\");
    return points;
}

// With "C:\" and "D:\" listed, "d:\x" gives "D:\"; a path without a drive letter, such as a
// network path, gives the first of the list.
std::string MountPointOf(const std::string& path, const std::vector<std::string>& mountPoints) {
    const auto letter = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    for (const auto& point : mountPoints)
        if (path.size() >= 2 && path[1] == ':' && !point.empty() &&
            letter(point[0]) == letter(path[0]))
            return point;
    return mountPoints.empty() ? std::string() : mountPoints.front();
}

}  // namespace quorvane
