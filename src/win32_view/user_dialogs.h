#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "window/file_dialogs.h"

namespace quorvane::win32_view {

// Every message box, file dialog and hand-over to the shell the windows make
// goes through here, so that the tests can answer them without a modal loop.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A plain message: caption "quorvane", no icon, one OK button.
    virtual void message(HWND owner, const std::string& text);
    // The standard error box: caption "quorvane", the error icon, one OK button.
    virtual void error(HWND owner, const std::string& text);
    // The system's save or open dialog: the chosen path, or nothing when the
    // user cancelled.
    virtual std::optional<std::string> chooseFile(HWND owner,
                                                  const window::FileDialogSetup& dialog);
    // Opens a web address with the program the desktop associates with it.
    virtual void openWebAddress(HWND owner, const std::string& address);
};

UserDialogs& Dialogs();
// Replaces the dialogs (for tests); gives back the ones replaced.
std::unique_ptr<UserDialogs> SetDialogs(std::unique_ptr<UserDialogs> dialogs);

}  // namespace quorvane::win32_view
