#include "win32_view/progress_dialog.h"

#include <commctrl.h>

#include "platform/wide_text.h"

namespace quorvane::win32_view {

ProgressDialog::ProgressDialog(HWND owner, std::function<void()> cancel)
    : owner_(owner), cancel_(std::move(cancel)) {
    build(window::ProgressDialogLayout(), owner, nullptr,
          [](const window::ControlLayout& blueprint, ControlMaking& making) {
              if (blueprint.name == "Button1") making.id = IDCANCEL;
          });
    SendMessageW(control("ProgressBar1"), PBM_SETRANGE32, 0, 1000);
}

void ProgressDialog::show() {
    RECT owner;
    RECT frame;
    GetWindowRect(owner_, &owner);
    GetWindowRect(hwnd(), &frame);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    SetWindowPos(hwnd(), nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void ProgressDialog::showProgress(const window::ComparisonProgress& progress) {
    SetWindowTextW(control("Label1"), win32::Wide(progress.text).c_str());
    SendMessageW(control("ProgressBar1"), PBM_SETPOS, static_cast<WPARAM>(progress.thousandths), 0);
    // Once asked to stop, it waits for the comparison to end.
    EnableWindow(control("Button1"), !progress.stopping);
}

LRESULT ProgressDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
        cancel_();
        return 0;
    }
    return DialogWindow::handle(message, wParam, lParam);
}

}  // namespace quorvane::win32_view
