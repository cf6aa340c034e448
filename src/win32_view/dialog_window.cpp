/*
 * Runs a dialog made from a layout: its frame, its modal loop, its default button and the control
 * that has the focus. build comes first, as it makes the window the other methods use. runModal
 * then pumps messages until showing_ is false, which close() brings about; the window itself is
 * not destroyed by that and can be shown again.
 */
#include "win32_view/dialog_window.h"

#include "platform/win32/wide_text.h"
#include "win32_view/accessible_names.h"
#include "win32_view/dpi.h"
#include "win32_view/message_loop.h"

namespace quorvane::win32_view {
namespace {

constexpr wchar_t kClassName[] = L"quorvane.Dialog";

}  // namespace

void DialogWindow::build(const window::WindowLayout& layout, HWND owner, HMENU menu,
                         const Controls::Customise& customise) {
    layout_ = &layout;
    RegisterClassOnce(kClassName);
    createWindow(kClassName, win32::Wide(layout.caption).c_str(), kDialogStyle, kDialogExStyle,
                 owner, menu);
    SetAccessibleNames(hwnd(), win32::Wide(layout.caption), layout.name);
    // No icon in the title bar, as a dialog has none.
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, 0);
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, 0);
    // The DPI is known only once the window exists, so the window is created first and sized
    // after.
    const UINT dpi = DpiOf(hwnd());
    PlaceWithClientSize(hwnd(), {0, 0}, layout.clientWidth, layout.clientHeight, dpi);
    controls_.build(hwnd(), layout, dpi, customise);
    for (const window::ControlLayout& blueprint : layout.controls)
        if (blueprint.isDefault) defaultId_ = GetDlgCtrlID(controls_.get(blueprint.index));
}

void DialogWindow::runModal(HWND owner) {
    RECT frame;
    GetWindowRect(hwnd(), &frame);
    const POINT at = CentredOn(owner, {frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Forgets the focus of an earlier showing, so each one starts at the default button.
    focus_ = nullptr;
    showing_ = true;
    // Ends as well when the window is gone, not only when close() was called.
    RunModal(hwnd(), owner, [this] { return !showing_ || !hwnd(); });
    showing_ = false;
}

LRESULT DialogWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case DM_GETDEFID:
            return defaultId_ ? MAKELRESULT(defaultId_, DC_HASDEFID) : 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // Remembers the control in use, so that the focus returns to it when the dialog is
                // activated again.
                if (focus && IsChild(hwnd(), focus)) focus_ = focus;
            } else {
                if (!focus_ || !IsWindow(focus_))
                    focus_ = defaultId_ ? GetDlgItem(hwnd(), defaultId_)
                                        : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
                if (focus_) SetFocus(focus_);
            }
            return 0;
        case WM_CLOSE:
            // Not passed on to the default handling, which would destroy the window.
            close();
            return 0;
        case WM_DPICHANGED: {
            const UINT dpi = HIWORD(wParam);
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            // Only the suggested corner is used; the size is worked out from the layout, so the
            // client area fits the controls exactly.
            PlaceWithClientSize(hwnd(), {suggested.left, suggested.top}, layout_->clientWidth,
                                layout_->clientHeight, dpi);
            controls_.rescale(dpi);
            return 0;
        }
        default:
            return byDefault(message, wParam, lParam);
    }
}

}  // namespace quorvane::win32_view
