#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quorvane::win32_view {

// Gives a control what assistive technology reads of it (MSAA): its
// accessible name, what a person needs to know, and as its accessible
// description its component name (ListBox1, Button2 ...), by which tests and
// tools find it, as on Linux. The control answers WM_GETOBJECT with the
// system's own accessible object for it, of which only the name and the
// description are ours; this works alike on Windows and under Wine, which
// has no annotation service.
void SetAccessibleNames(HWND control, const std::wstring& name, std::string_view component);

// The component name given to a control, empty when none was.
std::wstring ComponentName(HWND control);
// The first window in the tree under top whose component name is given.
HWND FindComponent(HWND top, std::wstring_view component);

}  // namespace quorvane::win32_view
