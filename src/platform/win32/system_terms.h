#pragma once

// The system's own terms, turned into the platform's: for the platform's
// Windows code only.

#include <windows.h>

#include <string_view>

#include "platform/file_status.h"

namespace quorvane::win32 {

FileTime FromFileTime(const FILETIME& time);

// A lookup error that only says there is no such file.
bool MeansNoSuchFile(DWORD error);

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an
// extension: names that open a device wherever they stand in a path that is
// not verbatim.
bool IsDeviceName(std::string_view name);

}  // namespace quorvane::win32
