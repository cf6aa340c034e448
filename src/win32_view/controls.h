#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32_view/fonts.h"
#include "window/layout.h"

namespace quorvane::win32_view {

// How a control of a layout is made: its window class, styles, command id,
// and how much taller than its place it is made (a drive box's drop-down
// list).
struct ControlMaking {
    std::wstring className;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    int extraHeight = 0;
};

// The font a layout names, as this system has it.
Font FontFor(const window::FontChoice& font, UINT dpi);

// The controls of one window, made from its layout in tab order (a control
// without a tab stop stands where the layout lists it), each with its
// caption, hint, font, accessible name and component name, placed at the
// window's DPI. A page of a tab control is a tab and a frame, no window.
class Controls {
  public:
    // Lets a window make a control otherwise than its kind says.
    using Customise = std::function<void(const window::ControlLayout&, ControlMaking&)>;

    Controls() = default;
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    void build(HWND parent, const window::WindowLayout& layout, UINT dpi,
               const Customise& customise = {});
    // The control at that place of the layout's table (window::IndexOf).
    HWND get(std::size_t index) const { return entries_.at(index).control; }
    // Where a control stands in the client area, at 96 DPI.
    window::Place placeOf(std::size_t index) const { return entries_.at(index).place; }
    // Places every control and gives it its font again, for a new DPI.
    void rescale(UINT dpi);
    // Places every control for a client area of width x height at 96 DPI,
    // grown as the layout says.
    void fit(int width, int height, UINT dpi);
    // The font a control was given.
    HFONT fontOf(std::size_t index) const { return fonts_[entries_.at(index).font].handle(); }

  private:
    struct Entry {
        const window::ControlLayout* blueprint;
        HWND control;
        window::Place place;  // in the client area, at 96 DPI
        int extraHeight;
        std::size_t font;  // index into fonts_
    };

    void giveFonts(UINT dpi);
    void place(UINT dpi);
    void addHint(HWND parent, HWND control, const std::string& hint);

    const window::WindowLayout* layout_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<window::FontChoice> fontChoices_;
    std::vector<Font> fonts_;
    HWND tooltips_ = nullptr;
};

}  // namespace quorvane::win32_view
