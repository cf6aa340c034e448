#include "win32_view/line_list.h"

#include <commctrl.h>

#include <iterator>

#include "platform/wide_text.h"
#include "win32_view/dpi.h"

namespace quorvane::win32_view {

void LineList::attach(HWND listView) {
    list_ = listView;
    dpi_ = DpiOf(list_);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    ListView_InsertColumn(list_, 0, &column);
}

void LineList::show(std::size_t count, Line line, int extent) {
    count_ = count;
    line_ = std::move(line);
    extent_ = extent;
    // Nothing of the old lines is drawn or asked for while the new ones come.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemCountEx(list_, static_cast<int>(count_), 0);
    rescale(dpi_);
    // New lines are read from their beginning and their left edge.
    if (count_ > 0) ListView_EnsureVisible(list_, 0, FALSE);
    const int scrolled = GetScrollPos(list_, SB_HORZ);
    if (scrolled != 0) ListView_Scroll(list_, -scrolled, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void LineList::rescale(UINT dpi) {
    dpi_ = dpi;
    ListView_SetColumnWidth(list_, 0, Scaled(extent_, dpi_));
}

bool LineList::notify(NMHDR& header) {
    if (header.hwndFrom != list_ || header.code != LVN_GETDISPINFOW) return false;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    if (item.mask & LVIF_TEXT) {
        const auto index = static_cast<std::size_t>(item.iItem);
        std::wstring& text = texts_[nextText_];
        nextText_ = (nextText_ + 1) % std::size(texts_);
        text = index < count_ && line_ ? win32::Wide(line_(index)) : std::wstring();
        // Handed over by address, so that no line is cut at the list's buffer.
        item.pszText = text.data();
    }
    return true;
}

}  // namespace quorvane::win32_view
