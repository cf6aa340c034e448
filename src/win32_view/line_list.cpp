#include "win32_view/line_list.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "platform/win32/wide_text.h"
#include "win32_view/dpi.h"

namespace quorvane::win32_view {
namespace {

// Where a line begins in its row, at 96 DPI.
constexpr int kTextMargin = 2;

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

}  // namespace

void LineList::attach(HWND listView) {
    list_ = listView;
    dpi_ = DpiOf(list_);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    ListView_InsertColumn(list_, 0, &column);
    measureRows();
    placeColumn();
}

void LineList::show(std::size_t count, Line line, int extent) {
    count_ = count;
    line_ = std::move(line);
    extent_ = extent;
    // Nothing of the old lines is drawn or asked for while the new ones come.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemCountEx(list_, static_cast<int>(count_), 0);
    placeColumn();
    // New lines are read from their beginning and their left edge.
    if (count_ > 0) ListView_EnsureVisible(list_, 0, FALSE);
    const int scrolled = GetScrollPos(list_, SB_HORZ);
    if (scrolled != 0) ListView_Scroll(list_, -scrolled, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void LineList::rescale(UINT dpi) {
    dpi_ = dpi;
    measureRows();
    placeColumn();
}

void LineList::measureRows() {
    // A list view asks its parent for the height of its rows when its size
    // changes.
    RECT at;
    GetWindowRect(list_, &at);
    const int width = at.right - at.left;
    const int height = at.bottom - at.top;
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(list_, nullptr, 0, 0, width, height + 1, kFlags);
    SetWindowPos(list_, nullptr, 0, 0, width, height, kFlags);
}

void LineList::placeColumn() {
    RECT client;
    GetClientRect(list_, &client);
    int room = client.right;
    // Counted as if the vertical scroll bar showed already, so that the
    // column never makes the list scroll sideways further than its extent.
    if (!(GetWindowLongPtrW(list_, GWL_STYLE) & WS_VSCROLL))
        room -= GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    ListView_SetColumnWidth(list_, 0, std::max(Scaled(extent_, dpi_), room));
}

std::wstring LineList::text(std::size_t index) const {
    return index < count_ && line_ ? win32::Wide(line_(index)) : std::wstring();
}

bool LineList::notify(NMHDR& header) {
    if (!list_ || header.hwndFrom != list_ || header.code != LVN_GETDISPINFOW) return false;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    if (item.mask & LVIF_TEXT) {
        std::wstring& line = texts_[nextText_];
        nextText_ = (nextText_ + 1) % std::size(texts_);
        line = text(static_cast<std::size_t>(item.iItem));
        // Handed over by address, so that no line is cut at the list's buffer.
        item.pszText = line.data();
    }
    return true;
}

bool LineList::measure(MEASUREITEMSTRUCT& item) const {
    if (!list_ || item.CtlType != ODT_LISTVIEW ||
        item.CtlID != static_cast<UINT>(GetDlgCtrlID(list_)))
        return false;
    // As high as the font's characters (12 pixels at 96 DPI), as a list box's
    // rows are in MS Gothic, whatever room another font keeps above them.
    const HDC dc = GetDC(list_);
    const HGDIOBJ old = SelectObject(dc, FontOf(list_));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    item.itemHeight = static_cast<UINT>(std::max(1L, metrics.tmHeight - metrics.tmInternalLeading));
    return true;
}

bool LineList::draw(const DRAWITEMSTRUCT& item) const {
    if (!list_ || item.CtlType != ODT_LISTVIEW || item.hwndItem != list_) return false;
    const HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::wstring line = text(item.itemID);
    const HGDIOBJ oldFont = SelectObject(dc, FontOf(list_));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour =
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Cut at the row's end, never shortened.
    ExtTextOutW(dc, item.rcItem.left + Scaled(kTextMargin, dpi_),
                item.rcItem.top - metrics.tmInternalLeading, ETO_CLIPPED, &item.rcItem,
                line.c_str(), static_cast<UINT>(line.size()), nullptr);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
    return true;
}

}  // namespace quorvane::win32_view
