#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane::win32_view {

// A list of text lines in a list view that holds no text of its own: it asks
// for each line it draws, so that it shows a million lines at once (the
// result list, a data file's lines). The lines stand in one column as wide as
// the list's horizontal extent, over which it scrolls sideways.
class LineList {
  public:
    using Line = std::function<std::string_view(std::size_t)>;

    // Turns a list view made for the layout into a line list.
    void attach(HWND listView);
    HWND handle() const { return list_; }

    // Shows count lines from the beginning, scrolling over extent pixels at
    // 96 DPI; line(i) gives each, and must go on giving it until the next call.
    void show(std::size_t count, Line line, int extent);
    void clear() { show(0, {}, 0); }
    // Places the column again for a new DPI.
    void rescale(UINT dpi);
    std::size_t count() const { return count_; }
    int extent() const { return extent_; }

    // The parent passes on every WM_NOTIFY; true when it was the list's
    // request for a line's text, which this answered.
    bool notify(NMHDR& header);

  private:
    HWND list_ = nullptr;
    std::size_t count_ = 0;
    Line line_;
    int extent_ = 0;
    UINT dpi_ = 96;
    // The lines last asked for: the list may read each until two more
    // requests have come.
    std::wstring texts_[3];
    std::size_t nextText_ = 0;
};

}  // namespace quorvane::win32_view
