#pragma once

#include <windows.h>

#include <string>

namespace quorvane::win32_view {

// The faces the windows use, chosen once among those the system has.
// The window font: Yu Gothic UI, else Meiryo UI, else MS UI Gothic; where
// none of them is installed (Wine on Linux), a Japanese face of the host.
const std::wstring& WindowFace();
// The result list's monospaced face: MS Gothic, else a Japanese monospaced
// face of the host.
const std::wstring& ResultFace();

// A font owned for the life of the object.
class Font {
  public:
    Font() = default;
    // Character height in pixels at 96 DPI, scaled to dpi.
    Font(const std::wstring& face, int pixelsAt96, UINT dpi, bool bold = false);
    ~Font();
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    HFONT handle() const { return font_; }

  private:
    HFONT font_ = nullptr;
};

// Sets the font of a window and every child of it.
void SetFontOfTree(HWND window, HFONT font);

}  // namespace quorvane::win32_view
