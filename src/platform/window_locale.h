#pragma once

namespace quorvane {

// Where the environment leaves the window in the plain C locale (no LANG, as
// on a fresh machine or in a service), its Japanese texts could not reach the
// X server's older window properties (WM_NAME) in a form that other programs
// read. The program then takes C.UTF-8 for its character type, as it would
// with LC_CTYPE=C.UTF-8 set; any other locale, and LC_ALL set by hand, stay as
// they are. The window calls it before the toolkit reads the environment.
void UseUtf8WhereTheLocaleIsPlainC();

}  // namespace quorvane
