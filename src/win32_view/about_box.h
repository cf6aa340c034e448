#pragma once

#include "win32_view/dialog_window.h"

namespace quorvane::win32_view {

// The About box: the program's name, date, credit and contact, and OK. Esc
// does not close it (it has no cancel button); OK, Enter and the close box do.
class AboutBox final : public DialogWindow {
  public:
    AboutBox();
    // Shows it modally over owner, centred on the screen.
    void showModal(HWND owner);
    HWND control(window::AboutBoxControl control) const {
        return controls_.get(window::IndexOf(control));
    }

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The labels size themselves to their text.
    void sizeLabels();
};

}  // namespace quorvane::win32_view
