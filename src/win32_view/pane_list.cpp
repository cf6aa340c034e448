/*
 * Runs an owner-data list view whose lines come from a callback. After attach, show sets the count
 * and the callback, and notify answers the list's requests for text and its searches from them.
 * Clicks come in through notify and keys through the subclass procedure; both end in tellChosen,
 * which sends the parent kLineChosen.
 */
#include "win32_view/pane_list.h"

#include <cwctype>
#include <iterator>

namespace quorvane::win32_view {
namespace {

constexpr UINT_PTR kSubclassId = 0x5144;

// GetKeyState is negative while a key is down, so this holds only with Ctrl, Alt and Shift all up.
// Ctrl+Enter, for instance, chooses nothing and goes on to the list view.
bool PlainKey() {
    return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

// Whether text begins with prefix, letters compared without regard to case.
bool BeginsWith(const std::wstring& text, const wchar_t* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    return true;
}

}  // namespace

void PaneList::attach(HWND listView, ChoiceWays ways) {
    list_ = listView;
    ways_ = ways;
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    ListView_InsertColumn(list_, 0, &column);
    // The subclass keeps this object's address, so the PaneList must neither move nor go away
    // while the list view lives.
    SetWindowSubclass(list_, Subclassed, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    fitColumn();
}

void PaneList::show(std::size_t count, Line line, std::optional<std::size_t> current) {
    count_ = count;
    line_ = std::move(line);
    // One message whatever the count: nothing of the old lines is drawn or
    // asked for while the new ones come.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    // No line is selected or focused once there are none, which costs
    // nothing, where unselecting every line would cost a step for each.
    ListView_SetItemCountEx(list_, 0, 0);
    ListView_SetItemCountEx(list_, static_cast<int>(count_), 0);
    if (count_ > 0) ListView_EnsureVisible(list_, 0, FALSE);
    if (current && *current < count_) {
        const int at = static_cast<int>(*current);
        ListView_SetItemState(list_, at, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, at, FALSE);
    }
    // Measured after the count is set, since a vertical scroll bar that comes or goes changes the
    // client width.
    fitColumn();
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void PaneList::fitColumn() {
    RECT client;
    GetClientRect(list_, &client);
    ListView_SetColumnWidth(list_, 0, client.right);
}

std::optional<std::size_t> PaneList::chosen() const {
    int line = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // The focus can stand on a line that is not selected, for example after Ctrl with an arrow
    // key.
    if (line < 0) line = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
    if (line < 0 || static_cast<std::size_t>(line) >= count_) return std::nullopt;
    return static_cast<std::size_t>(line);
}

void PaneList::tellChosen() {
    const std::optional<std::size_t> line = chosen();
    if (!line) return;
    // The line the keyboard stands on is the one chosen.
    ListView_SetItemState(list_, static_cast<int>(*line), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    // Sent rather than posted, so the parent has dealt with the choice by the time this returns.
    SendMessageW(GetParent(list_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list_), kLineChosen),
                 reinterpret_cast<LPARAM>(list_));
}

bool PaneList::notify(NMHDR& header, LRESULT& result) {
    // Notifications from other controls are left to the parent, with result untouched.
    if (header.hwndFrom != list_) return false;
    result = 0;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
            if (item.mask & LVIF_TEXT) {
                const auto index = static_cast<std::size_t>(item.iItem);
                // The three strings are used in turn: requests 1, 2 and 3 fill slots 0, 1 and 2,
                // and request 4 overwrites the text of request 1.
                std::wstring& text = texts_[nextText_];
                nextText_ = (nextText_ + 1) % std::size(texts_);
                text = index < count_ && line_ ? line_(index) : std::wstring();
                // Handed over by address, so that no line is cut at the list's buffer.
                item.pszText = text.data();
            }
            return true;
        }
        case LVN_ODFINDITEMW: {
            auto& find = reinterpret_cast<NMLVFINDITEMW&>(header);
            // -1 tells the list view that no line matches.
            LRESULT found = -1;
            if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz && count_ > 0) {
                // The search begins at iStart and wraps round once. With 5 lines and iStart 3 it
                // looks at 3, 4, 0, 1, 2; an iStart of 5, just past the end, becomes 0.
                const std::size_t start =
                    find.iStart >= 0 ? static_cast<std::size_t>(find.iStart) % count_ : 0;
                for (std::size_t step = 0; step < count_ && found < 0; ++step) {
                    const std::size_t i = (start + step) % count_;
                    std::wstring text = line_(i);
                    // Leading spaces do not count, so typing "d" finds "  Docs"; a line of spaces
                    // alone becomes empty.
                    const std::size_t first = text.find_first_not_of(L' ');
                    text.erase(0, first == std::wstring::npos ? text.size() : first);
                    if (BeginsWith(text, find.lvfi.psz)) found = static_cast<LRESULT>(i);
                }
            }
            result = found;
            return true;
        }
        case NM_CLICK:
            // iItem is -1 for a click beside the lines, which chooses nothing.
            if (ways_.click && reinterpret_cast<NMITEMACTIVATE&>(header).iItem >= 0) tellChosen();
            return true;
        case NM_DBLCLK:
            if (ways_.doubleClick && reinterpret_cast<NMITEMACTIVATE&>(header).iItem >= 0)
                tellChosen();
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK PaneList::Subclassed(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR self) {
    PaneList& pane = *reinterpret_cast<PaneList*>(self);
    switch (message) {
        case WM_GETDLGCODE:
            // Enter, which the dialog keys would otherwise take for the default button.
            if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
                return DLGC_WANTMESSAGE | DefSubclassProc(list, message, wParam, lParam);
            break;
        case WM_KEYDOWN:
            if ((wParam == VK_RETURN || (wParam == VK_SPACE && pane.ways_.space)) && PlainKey()) {
                pane.tellChosen();
                return 0;
            }
            break;
        // TranslateMessage makes WM_CHAR from the key press even though WM_KEYDOWN was handled
        // above, so it has to be stopped separately.
        case WM_CHAR:
            // The character of Enter or Space would search the list for a line.
            if (wParam == L'\r' || (wParam == L' ' && pane.ways_.space)) return 0;
            break;
        case WM_SIZE: {
            // The list view takes its new size first, so that fitColumn measures the client area
            // as it is afterwards.
            const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
            pane.fitColumn();
            return result;
        }
        case WM_NCDESTROY:
            // The subclass is taken off before the window is gone; the message itself still goes
            // on to the list view below.
            RemoveWindowSubclass(list, Subclassed, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace quorvane::win32_view
