#pragma once

#include <windows.h>

#include <string>

#include "window/pane.h"

namespace quorvane::win32_view {

// The three controls of a directory pane.
struct PaneControls {
    HWND driveBox = nullptr;
    HWND directoryList = nullptr;
    HWND fileList = nullptr;
};

// How a drive box shows a drive: "c:" for the root of drive C; any other root
// (a network share) as it is.
std::wstring DriveText(const std::string& root);

// Shows what a pane holds: its drives with the one shown selected, its
// directory lines indented by depth with the current one selected, its files.
void ShowPane(const PaneControls& controls, const window::Pane& pane);

}  // namespace quorvane::win32_view
