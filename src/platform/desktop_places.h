#pragma once

#include <string>
#include <vector>

namespace quorvane {

// The folders the directory shortcuts lead to. Each gives the empty text when
// there is no such folder, which leaves a pane as it is.

// The Windows folder: on Windows the system's; on Linux drive_c/windows of
// the user's Wine prefix ($WINEPREFIX, else ~/.wine).
std::string WindowsDirectory();
// Its system32 folder, likewise.
std::string SystemDirectory();
// The desktop. On Windows the Shell Folders value of the current user, else
// the folder "ﾃﾞｽｸﾄｯﾌﾟ" in the Windows folder when it exists. On Linux the
// location recorded as XDG_DESKTOP_DIR in user-dirs.dirs (under
// $XDG_CONFIG_HOME, else ~/.config), returned as recorded; else ~/Desktop
// when it exists.
std::string GetDesktopDirectory();

// The mount points of the mounted file systems that hold files (on Windows,
// the drives' roots), in name order.
std::vector<std::string> MountPoints();
// The mount point that holds path: the longest one that is path or above it.
std::string MountPointOf(const std::string& path, const std::vector<std::string>& mountPoints);

}  // namespace quorvane
