#pragma once

#include <functional>

#include "win32_view/dialog_window.h"
#include "window/comparison_run.h"
#include "window/layout.h"

namespace quorvane::win32_view {

// Shown while a long comparison runs: the files done, a bar, and Cancel,
// which Esc and the close box press too. The main window keeps it modal.
class ProgressDialog final : public DialogWindow {
  public:
    ProgressDialog(HWND owner, std::function<void()> cancel);

    // Shows it centred over its owner.
    void show();
    void showProgress(const window::ComparisonProgress& progress);
    HWND control(window::ProgressDialogControl control) const {
        return controls_.get(window::IndexOf(control));
    }

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND owner_;
    std::function<void()> cancel_;
};

}  // namespace quorvane::win32_view
