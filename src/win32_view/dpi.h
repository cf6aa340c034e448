#pragma once

#include <windows.h>

#include "window/layout.h"

namespace quorvane::win32_view {

// Places and sizes are given in pixels at 96 DPI and scaled to the DPI of the
// monitor a window stands on.
inline constexpr UINT kBaseDpi = 96;

inline int Scaled(int pixelsAt96, UINT dpi) {
    return MulDiv(pixelsAt96, static_cast<int>(dpi), static_cast<int>(kBaseDpi));
}

inline RECT ScaledRect(const window::Place& place, UINT dpi) {
    const int left = Scaled(place.left, dpi);
    const int top = Scaled(place.top, dpi);
    return {left, top, left + Scaled(place.width, dpi), top + Scaled(place.height, dpi)};
}

// The DPI of the monitor the window stands on (96 before it has one).
UINT DpiOf(HWND window);

// Places a top-level window at left, top and sizes it so that its client area
// (below its menu bar, when it has one) is width x height pixels at 96 DPI,
// scaled to dpi.
void PlaceWithClientSize(HWND window, POINT at, int width, int height, UINT dpi);

// The top-left corner that centres a window of that size on the work area of
// the monitor nearest to owner (or to the primary monitor).
POINT CentredOn(HWND owner, SIZE size);

}  // namespace quorvane::win32_view
