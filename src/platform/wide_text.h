#pragma once

// Windows only (implemented in win32/): every text stays UTF-8 inside the
// program; these turn it into the UTF-16 of the W calls and back, for the
// platform's own Windows code and for the Win32 view.

#include <string>
#include <string_view>

namespace quorvane::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path for the W calls: "/" turned into "\", and, when it is long, the
// "\\?\" form of its full path, which is not bound by MAX_PATH.
std::wstring NativePath(const std::string& path);

}  // namespace quorvane::win32
