#pragma once

#include <string>

namespace quorvane::win32_view {

// The process's current folder: the one the program was started in, as no
// dialog of it changes it.
std::string CurrentFolder();
// The program file's full path.
std::string ProgramFile();

}  // namespace quorvane::win32_view
