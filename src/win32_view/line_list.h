#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane::win32_view {

// A list of text lines in a list view that holds no text of its own: it asks
// for each line it draws, so that it shows a million lines at once (the
// result list, a data file's lines). It draws as a list box in MS Gothic
// does: rows as high as its font's characters, each line from its left edge
// and cut where the list ends, never shortened to "..."; it scrolls sideways
// over its horizontal extent,
// and its one column is as wide as that extent or as the list, whichever is
// wider, so that the lines show however small the extent is.
class LineList {
  public:
    using Line = std::function<std::string_view(std::size_t)>;

    // Turns a list view made for the layout with LVS_OWNERDATA and
    // LVS_OWNERDRAWFIXED into a line list.
    void attach(HWND listView);
    HWND handle() const { return list_; }

    // Shows count lines from the beginning, scrolling over extent pixels at
    // 96 DPI; line(i) gives each, and must go on giving it until the next call.
    void show(std::size_t count, Line line, int extent);
    void clear() { show(0, {}, 0); }
    // Measures the rows and places the column again, for a new DPI or font.
    void rescale(UINT dpi);
    std::size_t count() const { return count_; }
    int extent() const { return extent_; }

    // The parent passes on every WM_NOTIFY, WM_MEASUREITEM and WM_DRAWITEM;
    // each answers true when the message was the list's, which it answered.
    bool notify(NMHDR& header);
    bool measure(MEASUREITEMSTRUCT& item) const;
    bool draw(const DRAWITEMSTRUCT& item) const;

  private:
    // The list asks its parent for the rows' height again (WM_MEASUREITEM).
    void measureRows();
    void placeColumn();
    std::wstring text(std::size_t index) const;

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
