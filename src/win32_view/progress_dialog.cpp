/*
 * Shows a comparison's progress and turns a press of Cancel or a close request into one callback.
 * The dialog does not close itself then: it stays up, showing whatever showProgress() is given,
 * until its user takes it down.
 */
#include "win32_view/progress_dialog.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"

namespace quorvane::win32_view {
namespace {

using Control = window::ProgressDialogControl;

}  // namespace

ProgressDialog::ProgressDialog(HWND owner, std::function<void()> cancel)
    : owner_(owner), cancel_(std::move(cancel)) {
    build(window::ProgressDialogLayout(), owner, nullptr,
          [](const window::ControlLayout& blueprint, ControlMaking& making) {
              if (window::IsControl(blueprint, Control::CancelButton)) making.id = IDCANCEL;
          });
    // The range matches ComparisonProgress::thousandths, which goes to the bar unscaled.
    SendMessageW(control(Control::Bar), PBM_SETRANGE32, 0, 1000);
}

void ProgressDialog::show() {
    RECT owner;
    RECT frame;
    GetWindowRect(owner_, &owner);
    GetWindowRect(hwnd(), &frame);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // Half the spare room goes on each side: an owner at 100, 800 wide, puts a dialog 300 wide at
    // 100 + 500 / 2 = 350. SWP_NOSIZE makes the two zero sizes ignored.
    SetWindowPos(hwnd(), nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void ProgressDialog::showProgress(const window::ComparisonProgress& progress) {
    SetWindowTextW(control(Control::Counts), win32::Wide(progress.text).c_str());
    SendMessageW(control(Control::Bar), PBM_SETPOS, static_cast<WPARAM>(progress.thousandths), 0);
    // Once asked to stop, it waits for the comparison to end.
    EnableWindow(control(Control::CancelButton), !progress.stopping);
}

LRESULT ProgressDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning 0 keeps WM_CLOSE from the default handling, which would destroy the window while
    // the comparison still runs.
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
        cancel_();
        return 0;
    }
    return DialogWindow::handle(message, wParam, lParam);
}

}  // namespace quorvane::win32_view
