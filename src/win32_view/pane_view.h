#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "win32_view/pane_list.h"
#include "window/pane.h"

namespace quorvane::win32_view {

// How a drive box shows a drive: "c:" for the root of drive C; any other root
// (a network share) as it is.
std::wstring DriveText(const std::string& root);

// The three controls of a directory pane, showing what a pane holds: its
// drives with the one shown selected, its directory lines indented by depth
// with the current one selected, its files.
class PaneView {
  public:
    void attach(HWND driveBox, HWND directoryList, HWND fileList);

    HWND driveBox() const { return driveBox_; }
    PaneList& directories() { return directories_; }
    PaneList& files() { return files_; }
    bool holds(HWND control) const {
        return control == driveBox_ || control == directories_.handle() ||
               control == files_.handle();
    }

    // Shows the pane: its drives every time, its lines and files when it has
    // read its directory since they were shown (their scrolling stays else).
    void show(const window::Pane& pane);
    // The lists' requests for lines; see PaneList::notify.
    bool notify(NMHDR& header, LRESULT& result);

  private:
    HWND driveBox_ = nullptr;
    PaneList directories_;
    PaneList files_;
    std::size_t shownReading_ = 0;
    bool shown_ = false;
};

}  // namespace quorvane::win32_view
