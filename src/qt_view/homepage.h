#pragma once

#include <QString>

#include "window/help_file.h"

namespace quorvane::qt_view {

using window::kHomepageAddress;

// Opens a web address with the desktop's handler; anything but an http or
// https address is refused (false), so a setting can never start a program.
bool OpenWebAddress(const QString& address);

}  // namespace quorvane::qt_view
