/*
 * Finds the Windows, system and desktop directories and the mounted file systems on a POSIX
 * system, from environment variables, the user's settings and the kernel's mount table. The
 * Windows and system directories are both looked for below one Wine prefix. A directory that
 * cannot be determined comes back as an empty string. No answer is kept between calls, so a
 * changed environment or mount table shows in the next one. MountPointOf works on a list such as
 * MountPoints returns and only compares strings.
 */
#include "platform/desktop_places.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace quorvane {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable reads the same as an empty
    // one.
    return value ? value : "";
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExistingOrEmpty(const std::string& path) {
    return IsDirectory(path) ? path : std::string();
}

std::string WinePrefix() {
    const std::string prefix = Env("WINEPREFIX");
    if (!prefix.empty()) return prefix;
    const std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/.wine";
}

// A value of user-dirs.dirs: "$HOME/Desktop" or "/absolute/path", in quotes.
std::string ExpandUserDir(std::string value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // With HOME=/home/u, "$HOME/Desktop" loses its first five characters and becomes
    // /home/u/Desktop.
    if (value.rfind("$HOME", 0) == 0) value = Env("HOME") + value.substr(5);
    return value;
}

// Mount tables write blanks, tabs, newlines and backslashes as octal escapes.
std::string UnescapeMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs three digits after the backslash: "My\040Disk" becomes "My Disk", since
        // octal 040 is 32, a blank. A backslash without them is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string octal = field.substr(i + 1, 3);
            if (std::all_of(octal.begin(), octal.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>(std::stoi(octal, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// Works by exclusion: a type not in the set, tmpfs for one, counts as holding files.
bool HoldsFiles(const std::string& type) {
    static const std::set<std::string> kPseudo = {
        "proc",    "sysfs",       "cgroup", "cgroup2",    "devpts",   "mqueue",    "debugfs",
        "tracefs", "pstore",      "bpf",    "configfs",   "fusectl",  "hugetlbfs", "securityfs",
        "autofs",  "binfmt_misc", "nsfs",   "rpc_pipefs", "efivarfs", "selinuxfs"};
    return kPseudo.count(type) == 0;
}

}  // namespace

std::string WindowsDirectory() {
    const std::string prefix = WinePrefix();
    return prefix.empty() ? std::string() : ExistingOrEmpty(prefix + "/drive_c/windows");
}

std::string SystemDirectory() {
    const std::string prefix = WinePrefix();
    return prefix.empty() ? std::string() : ExistingOrEmpty(prefix + "/drive_c/windows/system32");
}

std::string GetDesktopDirectory() {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !Env("HOME").empty()) config = Env("HOME") + "/.config";
    if (!config.empty()) {
        std::ifstream dirs(config + "/user-dirs.dirs");
        std::string line;
        while (std::getline(dirs, line)) {
            const std::string key = "XDG_DESKTOP_DIR=";
            if (line.rfind(key, 0) == 0) {
                const std::string recorded = ExpandUserDir(line.substr(key.size()));
                // A recorded directory is returned without a look at the disk; an empty value lets
                // the search go on, at last to the fallback below.
                if (!recorded.empty()) return recorded;
            }
        }
    }
    const std::string home = Env("HOME");
    return home.empty() ? std::string() : ExistingOrEmpty(home + "/Desktop");
}

std::vector<std::string> MountPoints() {
    // The set drops a point mounted more than once and leaves the result sorted.
    std::set<std::string> points;
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type)) continue;
        if (HoldsFiles(type)) points.insert(UnescapeMountField(point));
    }
    // Callers get at least the root, even when the table could not be read.
    if (points.empty()) points.insert("/");
    return {points.begin(), points.end()};
}

std::string MountPointOf(const std::string& path, const std::vector<std::string>& mountPoints) {
    std::string best = "/";
    for (const auto& point : mountPoints) {
        // The slash check keeps matches to whole names: /home holds /home/u but not /homework.
        const bool holds = point == "/" || path == point ||
                           (path.size() > point.size() &&
                            path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
        // The longest match wins whatever the order of the list: for /home/u/a, /home/u beats
        // /home and "/". With no match the root stays.
        if (holds && point.size() >= best.size()) best = point;
    }
    return best;
}

}  // namespace quorvane
