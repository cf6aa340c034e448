/*
 * Builds the About dialog from its layout and fits each label to the extent of its text, once at
 * construction and again after a change of DPI. Commands other than OK are swallowed here and do
 * not reach the base class.
 */
#include "win32_view/about_box.h"

#include <vector>

#include "win32_view/dpi.h"
#include "win32_view/fonts.h"

namespace quorvane::win32_view {

AboutBox::AboutBox() {
    build(window::AboutBoxLayout(), nullptr, nullptr,
          [](const window::ControlLayout& blueprint, ControlMaking& making) {
              // Gives the button the id that the WM_COMMAND case tests.
              if (window::IsControl(blueprint, window::AboutBoxControl::OkButton)) making.id = IDOK;
          });
    sizeLabels();
}

void AboutBox::sizeLabels() {
    for (const window::ControlLayout& blueprint : window::AboutBoxLayout().controls) {
        if (blueprint.kind != window::ControlKind::Label) continue;
        const HWND label = controls_.get(blueprint.index);
        // One more for the terminating zero, which the measurement below leaves out again.
        std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1);
        GetWindowTextW(label, text.data(), static_cast<int>(text.size()));
        const HFONT font = controls_.fontOf(blueprint.index);
        const HDC dc = GetDC(label);
        // A fresh DC does not carry the label's font, so the extent would be wrong without this.
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size() - 1), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void AboutBox::showModal(HWND owner) { runModal(owner); }

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // OK and Enter close it; Esc, which would cancel, does nothing.
            if (LOWORD(wParam) == IDOK) close();
            return 0;
        case WM_DPICHANGED: {
            // The base class goes first, so that the labels are measured after its own handling of
            // the new DPI.
            const LRESULT result = DialogWindow::handle(message, wParam, lParam);
            sizeLabels();
            return result;
        }
        default:
            return DialogWindow::handle(message, wParam, lParam);
    }
}

}  // namespace quorvane::win32_view
