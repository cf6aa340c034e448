#include "platform/desktop_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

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
    EXPECT_FALSE(MountPoints().empty());
}

class Places : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "WINEPREFIX"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (dir.path() + "/home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("WINEPREFIX");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    test::TempDir dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Places, TheDesktopIsTheRecordedPlaceThenTheDesktopFolderThenNothing) {
    EXPECT_EQ(GetDesktopDirectory(), "");
    dir.mkdir("home/Desktop");
    EXPECT_EQ(GetDesktopDirectory(), dir.path() + "/home/Desktop");
    dir.write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(GetDesktopDirectory(), dir.path() + "/home/Bureau");  // recorded, even if missing
    setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    dir.write("config/user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"/srv/desk\"\n");
    EXPECT_EQ(GetDesktopDirectory(), "/srv/desk");
}

TEST_F(Places, TheWindowsFoldersComeFromTheWinePrefix) {
    EXPECT_EQ(WindowsDirectory(), "");
    EXPECT_EQ(SystemDirectory(), "");
    dir.mkdir("home/.wine/drive_c/windows");
    EXPECT_EQ(WindowsDirectory(), dir.path() + "/home/.wine/drive_c/windows");
    EXPECT_EQ(SystemDirectory(), "");
    dir.mkdir("prefix/drive_c/windows/system32");
    setenv("WINEPREFIX", (dir.path() + "/prefix").c_str(), 1);
    EXPECT_EQ(SystemDirectory(), dir.path() + "/prefix/drive_c/windows/system32");
}

}  // namespace
}  // namespace quorvane
