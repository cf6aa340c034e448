/*
 * Checks how mount points, the desktop folder and the Windows folders are found from paths,
 * environment variables and files on disk. The Places tests build up one temporary home step by
 * step, so each expectation depends on the folders and variables set before it.
 */
#include "platform/desktop_places.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support.h"

namespace quorvane {
namespace {

TEST(MountPointOf, TakesTheLongestMountPointAboveThePath) {
    const std::vector<std::string> points = {"/", "/home", "/home/user/data", "/mnt/usb"};
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"/etc", "/"},
        {"/home", "/home"},
        {"/home/user", "/home"},
        {"/home/user/data/x", "/home/user/data"},
        {"/home/user/database", "/home"},  // a common prefix is no parent
        {"/mnt/usb", "/mnt/usb"},
    };
    for (const auto& [path, point] : cases) EXPECT_EQ(MountPointOf(path, points), point) << path;
    // The real list depends on the machine, so only its not being empty is checked.
    EXPECT_FALSE(MountPoints().empty());
}

// A home of its own, and no other places set (an empty value counts as none);
// the variables get their old values back after each test.
class Places : public ::testing::Test {
  protected:
    // Must stay the first member: members are initialised in order of declaration, and home takes
    // its value from dir.path().
    test::TempDir dir;
    test::ScopedEnvironment home{"HOME", dir.path() + "/home"};
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", ""};
    test::ScopedEnvironment prefix{"WINEPREFIX", ""};
};

TEST_F(Places, TheDesktopIsTheRecordedPlaceThenTheDesktopFolderThenNothing) {
    EXPECT_EQ(GetDesktopDirectory(), "");
    dir.mkdir("home/Desktop");
    EXPECT_EQ(GetDesktopDirectory(), dir.path() + "/home/Desktop");
    dir.write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(GetDesktopDirectory(), dir.path() + "/home/Bureau");  // recorded, even if missing
    // A set XDG_CONFIG_HOME takes the place of $HOME/.config, so the Bureau entry there no longer
    // counts.
    setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    // The desktop entry comes second, so the reader has to pass over other keys, and its absolute
    // path is taken without $HOME.
    dir.write("config/user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"/srv/desk\"\n");
    EXPECT_EQ(GetDesktopDirectory(), "/srv/desk");
}

TEST_F(Places, TheWindowsFoldersComeFromTheWinePrefix) {
    EXPECT_EQ(WindowsDirectory(), "");
    EXPECT_EQ(SystemDirectory(), "");
    dir.mkdir("home/.wine/drive_c/windows");
    EXPECT_EQ(WindowsDirectory(), dir.path() + "/home/.wine/drive_c/windows");
    // The windows folder exists here but system32 does not, and a folder that is absent gives an
    // empty string.
    EXPECT_EQ(SystemDirectory(), "");
    dir.mkdir("prefix/drive_c/windows/system32");
    // The set prefix now wins over the .wine folder, which still exists in the home.
    setenv("WINEPREFIX", (dir.path() + "/prefix").c_str(), 1);
    EXPECT_EQ(SystemDirectory(), dir.path() + "/prefix/drive_c/windows/system32");
}

}  // namespace
}  // namespace quorvane
