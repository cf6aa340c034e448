#pragma once

#include <QString>

namespace quorvane::ui {

// The maker's homepage.
inline constexpr const char* kHomepageAddress = "https://quorvane.example.org/";

// Opens a web address with the desktop's handler; anything but an http or
// https address is refused (false), so a setting can never start a program.
bool OpenWebAddress(const QString& address);

}  // namespace quorvane::ui
