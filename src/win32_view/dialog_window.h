#pragma once

#include <windows.h>

#include "win32_view/controls.h"
#include "win32_view/native_window.h"
#include "window/layout.h"

namespace quorvane::win32_view {

// A window of fixed size made from a layout (the About box, the dialog that
// saves a record, the progress dialog): its caption, client area and
// controls, placed at the DPI of its monitor; the dialog keys work in it, and
// Enter presses its default button.
class DialogWindow : public NativeWindow {
  public:
    // Whether it is shown modally now.
    bool showing() const { return showing_; }

  protected:
    // Makes the window, hidden, with a close box and no other title-bar
    // button; a menu bar on top of the client area when one is given.
    void build(const window::WindowLayout& layout, HWND owner, HMENU menu,
               const Controls::Customise& customise = {});
    // Shows it centred on the screen, owner disabled until close() is asked
    // for; returns then.
    void runModal(HWND owner);
    void close() { showing_ = false; }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    Controls controls_;

  private:
    const window::WindowLayout* layout_ = nullptr;
    int defaultId_ = 0;
    HWND focus_ = nullptr;
    bool showing_ = false;
};

// The window styles of a dialog: a caption with the close box, a fixed frame.
inline constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

}  // namespace quorvane::win32_view
