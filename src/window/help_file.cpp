/*
 * Works out where a program's help file should be and tests whether an address is a web address,
 * using string operations and one check of the file system.
 */
#include "window/help_file.h"

#include <algorithm>
#include <cctype>

#include "platform/file_handle.h"
#include "platform/paths.h"

namespace quorvane::window {

std::string HelpFileFor(const std::string& programFile) {
    const std::string name = FileNameOf(programFile);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "tool.v2.exe" gives "tool.v2.HLP".
    const std::string helpName = (dot == std::string::npos ? name : name.substr(0, dot)) + ".HLP";
    const std::string helpFile = programFile.substr(0, programFile.size() - name.size()) + helpName;
    // CheckRegularFile yields an error, so a false result means that the file is there.
    if (!CheckRegularFile(helpFile)) return helpFile;
    return helpName;
}

bool IsWebAddress(const std::string& address) {
    std::string scheme;
    const std::size_t colon = address.find("://");
    if (colon == std::string::npos) return false;
    scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    // Without a "/", "?" or "#" hostEnd is npos, and the length is then large enough for substr to
    // take all the rest.
    const std::string host = address.substr(hostStart, hostEnd - hostStart);
    // The bytes are compared as unsigned, so those of non-ASCII letters are above the blank and
    // are not refused as control characters.
    return !host.empty() && std::none_of(host.begin(), host.end(), [](unsigned char c) {
        return c <= ' ' || c == '\\' || c == '"' || c == '<' || c == '>';
    });
}

}  // namespace quorvane::window
