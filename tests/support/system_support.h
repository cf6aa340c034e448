#pragma once

// What the test support needs of the system it runs on, one implementation a
// system: test_support_posix.cpp, test_support_win32.cpp.

#include <string>

namespace quorvane::test {

std::string MakeTemporaryFolder();
// Gives back whatever a test took away that would keep path from being removed.
void MakeRemovable(const std::string& path);
// Sets a variable of the environment, or removes it (value null).
void SetVariable(const char* name, const char* value);
// Makes the C library read the time zone (TZ) again.
void ReadTimeZone();

}  // namespace quorvane::test
