#pragma once

// Every text stays UTF-8 inside the program; these turn it into the UTF-16
// of the W calls and back, and paths into the form Windows takes them in.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/file_status.h"

namespace quorvane::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path for the W calls: "/" turned into "\", and, when it is long, the
// "\\?\" form of its full path, which is not bound by MAX_PATH.
std::wstring NativePath(const std::string& path);

FileTime FromFileTime(const FILETIME& time);

// A lookup error that only says there is no such file.
bool MeansNoSuchFile(DWORD error);

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an
// extension: names that open a device wherever they stand.
bool IsDeviceName(std::string_view name);

}  // namespace quorvane::win32
