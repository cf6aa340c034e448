#pragma once

#include <string>

#include "platform/file_handle.h"

namespace quorvane::win32 {

// What OpenIfRegular gives, for a path already in the system's form: a
// verbatim path (see VerbatimPath), whose last name is a file's even where it
// reads like a device's.
OpenedFile OpenIfRegularAt(const std::wstring& nativePath, SystemError* whyNotRegular = nullptr);

}  // namespace quorvane::win32
