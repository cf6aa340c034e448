#pragma once

// What the test support needs of the system it runs on, one implementation a
// system: test_support_posix.cpp, test_support_win32.cpp.

#include <string>

namespace quorvane::test {

std::string MakeTemporaryFolder();
// Gives back whatever a test took away that would keep path from being removed.
void MakeRemovable(const std::string& path);
// A folder's files and folders, written, made and removed under their names as
// they stand: on Windows through the verbatim ("\\?\") form of the path, so
// that a name ending in a dot or a blank, or a device's name, is a file's.
void WriteWholeFile(const std::string& path, const std::string& bytes);
void MakeFolders(const std::string& path);   // and the folders on the way
void RemoveFolder(const std::string& path);  // with everything in it
// Sets a variable of the environment, or removes it (value null).
void SetVariable(const char* name, const char* value);
// Makes the C library read the time zone (TZ) again.
void ReadTimeZone();

}  // namespace quorvane::test
