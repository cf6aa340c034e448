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

// The "\\?\" form of a directory's full path, which the system takes as it
// stands, so that a name joined to it by VerbatimJoin is never rewritten by
// Win32 path normalisation: a trailing dot or blank stays, and "aux.txt" or
// "CON" names a file, never a device. An absolute path of names ("C:\A\sub.",
// "\\server\share\A") is taken as it is; any other (relative, or with "."
// or ".." in it) is first made full as the system makes it.
std::wstring VerbatimPath(const std::string& path);
// A verbatim path and a name, or a relative path of names ("sub/name"),
// joined as they stand.
std::wstring VerbatimJoin(const std::wstring& directory, std::string_view relative);

FileTime FromFileTime(const FILETIME& time);

// A lookup error that only says there is no such file.
bool MeansNoSuchFile(DWORD error);

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an
// extension: names that open a device wherever they stand in a path that is
// not verbatim.
bool IsDeviceName(std::string_view name);

}  // namespace quorvane::win32
