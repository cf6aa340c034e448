#pragma once

#include <windows.h>

namespace quorvane::win32_view {

// The notification (WM_COMMAND, in the high word of wParam) a list box sends
// its parent when a line of it is chosen.
inline constexpr WORD kLineChosen = 0x4001;

// How a line of a list box is chosen, beside the keys that move in it.
struct ChoiceWays {
    bool click = false;        // a click on a line
    bool doubleClick = false;  // a double-click on a line
    bool space = false;        // Space, as Enter
};

// Makes a list box tell its parent when the user chooses its current line:
// Enter (which the dialog keys would otherwise take for the default button),
// and the ways given. The arrow keys only move.
void MakeChoosable(HWND listBox, ChoiceWays ways);

}  // namespace quorvane::win32_view
