#pragma once

#include <string>

namespace quorvane::window {

// The help file's name for a program file: its extension (the part from the
// last "." of its name) replaced by ".HLP", or ".HLP" appended to a name
// without one. The full path when such a file exists; else the bare name, for
// the help window to look for in its own places.
std::string HelpFileFor(const std::string& programFile);

// The maker's homepage.
inline constexpr const char* kHomepageAddress = "https://quorvane.example.org/";

// Whether an address may be handed to the desktop: only http and https
// addresses with a host, so that a setting can never start a program.
bool IsWebAddress(const std::string& address);

}  // namespace quorvane::window
