#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quorvane::win32_view {

// The notification (WM_COMMAND, in the high word of wParam) a pane list sends
// its parent when a line of it is chosen.
inline constexpr WORD kLineChosen = 0x4001;

// How a line of a pane list is chosen, beside Enter; the arrow keys only move.
struct ChoiceWays {
    bool click = false;        // a click on a line
    bool doubleClick = false;  // a double-click on a line
    bool space = false;        // Space, as Enter
};

// A pane's directory list or file list: a list view that holds no line of
// its own (owner data) and asks for each line it draws, so that a folder of
// 200,000 files shows as fast as one of ten. One column as wide as the list.
// Choosing a line (Enter, and the ways given) sends its parent kLineChosen;
// typed letters go to the next line that begins with them.
class PaneList {
  public:
    using Line = std::function<std::wstring(std::size_t)>;

    // Turns a list view made for the layout into a pane list.
    void attach(HWND listView, ChoiceWays ways);
    HWND handle() const { return list_; }

    // Shows count lines from the top, line(i) giving each; current, when
    // given, selected and in view.
    void show(std::size_t count, Line line, std::optional<std::size_t> current = {});
    std::size_t count() const { return count_; }
    // The line chosen: the selected one, else the one the keyboard stands on.
    std::optional<std::size_t> chosen() const;
    // The column as wide as the list again (a new DPI).
    void fitColumn();

    // The parent passes on every WM_NOTIFY; true when it was the list's
    // request for a line, a search for typed letters or a click, which this
    // answered with result, the parent's to return.
    bool notify(NMHDR& header, LRESULT& result);

  private:
    void tellChosen();
    static LRESULT CALLBACK Subclassed(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

    HWND list_ = nullptr;
    ChoiceWays ways_;
    std::size_t count_ = 0;
    Line line_;
    // The lines last asked for: the list may read each until two more
    // requests have come.
    std::wstring texts_[3];
    std::size_t nextText_ = 0;
};

}  // namespace quorvane::win32_view
