#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "win32_view/dialog_window.h"
#include "window/directory_record_logic.h"
#include "window/layout.h"
#include "window/view.h"

namespace quorvane::win32_view {

// The dialog that saves a record of chosen files of directory A: pane A's
// files with check marks, the five commands on the marks (menu and Ctrl+A, X,
// C, F, B), the count, a file's information and the save. Esc and the close
// button close it.
class RecordDialog final : public DialogWindow, public window::RecordDialogView {
  public:
    // Menu item n sends the command id kCommandIdBase + n.
    static constexpr int kCommandIdBase = 200;

    explicit RecordDialog(window::MainWindowLogic& mainWindow);
    ~RecordDialog() override;

    // Lists pane A's files anew, every one checked, and shows the dialog
    // modally over owner until it is closed.
    void showModal(HWND owner);

    window::DirectoryRecordLogic& logic() { return logic_; }
    HWND control(window::RecordDialogControl control) const {
        return controls_.get(window::IndexOf(control));
    }

    // window::RecordDialogView
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override;
    void listChanged() override;

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The user checked or selected in the list.
    void listItemChanged(const NMLISTVIEW& change);

    window::DirectoryRecordLogic logic_;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HWND list_ = nullptr;
    std::vector<std::string> shownNames_;
    // While the list is filled from the logic, its changes are not the user's.
    bool filling_ = false;
};

}  // namespace quorvane::win32_view
