#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_difference.h"
#include "window/file_dialogs.h"

namespace quorvane::window {

// What every window of the program must be able to show for its logic. Each
// call comes on the view's own thread, unless it says otherwise.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    // A modal box: caption "quorvane", no icon, one OK button.
    virtual void showMessage(const std::string& text) = 0;
    // The standard error box: caption "quorvane", the error icon, one OK
    // button; text is StandardErrorText of the error's message.
    virtual void showError(const std::string& text) = 0;
    // A modal save or open dialog: the chosen path, or nothing when the user
    // cancelled.
    virtual std::optional<std::string> chooseFile(const FileDialogSetup& dialog) = 0;
};

// What the main window's view does for MainWindowLogic and its
// ComparisonRun: it shows what the logic holds when told that it changed,
// and gives the logic what only a toolkit has (the clipboard, timers, the
// result list's font).
class MainView : public DialogHost {
  public:
    // The result list's lines and its horizontal extent changed: show them
    // from the beginning (MainWindowLogic::reportLines, horizontalExtent).
    virtual void reportChanged() = 0;
    // A pane's drives, drive shown, directory lines or files changed.
    virtual void paneChanged(Side side) = 0;
    // Data-file mode was entered or left, or the data file's lines changed.
    virtual void modeChanged() = 0;
    // Which commands can run changed: show each menu item and button enabled
    // as MainWindowLogic::enabled says for its command.
    virtual void commandsChanged() = 0;

    // A comparison began: show the wait cursor; input waits, but Esc and
    // closing the window stop the comparison (MainWindowLogic::cancel,
    // closeRequested).
    virtual void comparisonStarted() = 0;
    // It has ended and its report is about to be shown: the usual cursor.
    virtual void comparisonEnded() = 0;
    // The modal progress dialog (ProgressDialogLayout): show it, show the
    // comparison's progress again (ComparisonRun::progress), close it. Its
    // Cancel, Esc and close box call MainWindowLogic::cancel.
    virtual void showProgress() = 0;
    virtual void progressChanged() = 0;
    virtual void closeProgress() = 0;

    // Runs work, the reading of a folder, on another thread and returns once
    // it has ended. Meanwhile the window draws itself and its input waits, as
    // during a comparison; Esc calls MainWindowLogic::cancel and closing the
    // window MainWindowLogic::closeRequested, which stop the reading.
    virtual void waitFor(const std::function<void()>& work) = 0;

    // The width of a line in the result list's font, in pixels. Called on the
    // comparison's thread: a report may have a million lines.
    virtual int textWidth(std::string_view line) const = 0;
    // Runs work on the view's thread soon. Called from any thread.
    virtual void post(std::function<void()> work) = 0;
    // Runs work on the view's thread once delay has passed.
    virtual void runAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;

    // Puts a plain text on the clipboard, replacing what it held.
    virtual void putOnClipboard(const std::string& text) = 0;
    // The modal windows and the others the menu opens.
    virtual void showRecordDialog() = 0;
    virtual void showAboutBox() = 0;
    virtual void showHelp(const std::string& helpFile) = 0;
    // Opens an http or https address with the desktop's handler.
    virtual void openWebAddress(const std::string& address) = 0;
    // Closes the main window, which ends the program.
    virtual void closeWindow() = 0;
};

// What the view of the dialog that saves a record of directory A does for
// DirectoryRecordLogic.
class RecordDialogView : public DialogHost {
  public:
    // The names, marks, selection or file count changed.
    virtual void listChanged() = 0;
};

}  // namespace quorvane::window
