#include "win32_view/dpi.h"

namespace quorvane::win32_view {

UINT DpiOf(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? dpi : kBaseDpi;
}

void PlaceWithClientSize(HWND window, POINT at, int width, int height, UINT dpi) {
    const int clientWidth = Scaled(width, dpi);
    const int clientHeight = Scaled(height, dpi);
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             GetMenu(window) != nullptr,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    SetWindowPos(window, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame as the system draws it may differ from its reckoning (a menu
    // bar of another height, or of two lines): the client area is what counts.
    RECT client;
    GetClientRect(window, &client);
    const LONG moreWidth = clientWidth - (client.right - client.left);
    const LONG moreHeight = clientHeight - (client.bottom - client.top);
    if (moreWidth != 0 || moreHeight != 0)
        SetWindowPos(window, nullptr, 0, 0, size.cx + moreWidth, size.cy + moreHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT CentredOn(HWND owner, SIZE size) {
    const HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                   : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& work = info.rcWork;
    LONG left = work.left + (work.right - work.left - size.cx) / 2;
    LONG top = work.top + (work.bottom - work.top - size.cy) / 2;
    // A window larger than the screen keeps its title bar on it.
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    return {left, top};
}

}  // namespace quorvane::win32_view
