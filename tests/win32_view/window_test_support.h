#pragma once

// What the tests of the Win32 windows share: the boxes and file dialogs
// answered without a modal loop, the event loop run until something holds,
// and the controls read and driven through their own messages, as the
// system and assistive technology read and drive them.

// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs
// clang-format on
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32_view/user_dialogs.h"

namespace quorvane::test {

// Answers every box and file dialog at once and remembers what was shown.
class RecordingDialogs : public win32_view::UserDialogs {
  public:
    struct Shown {
        HWND owner;
        std::string text;
    };
    std::vector<Shown> messages;
    std::vector<Shown> errors;
    std::vector<window::FileDialogSetup> fileDialogs;
    std::deque<std::string> fileAnswers;  // what the next file dialogs return ("" cancels)
    std::vector<std::string> webAddresses;
    // Runs when a message is shown, as a user reading it would.
    std::function<void(const std::string&)> onMessage;

    void message(HWND owner, const std::string& text) override;
    void error(HWND owner, const std::string& text) override;
    std::optional<std::string> chooseFile(HWND owner,
                                          const window::FileDialogSetup& dialog) override;
    void openWebAddress(HWND owner, const std::string& address) override;
};

// A test of the windows: its dialogs recorded, and nothing left in the
// thread's queue when it ends.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    RecordingDialogs* dialogs = nullptr;

  private:
    std::unique_ptr<win32_view::UserDialogs> saved_;
};

// Runs the program's event loop until done() holds or the time is up; gives
// whether it held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60));
// Handles what is waiting in the queue now.
void Pump();
// Runs work once from the event loop, soon: inside the modal loop of a dialog
// shown meanwhile.
void WhenLoopRuns(std::function<void()> work);

// A key pressed and released at a window, through the program's event loop
// (accelerators and dialog keys first), with Ctrl held or not.
void PressKey(HWND window, UINT virtualKey, bool ctrl = false);
// The key pressed only, through the event loop's routing, and nothing else
// handled meanwhile.
void RouteKeyDown(HWND window, UINT virtualKey);
// Alt and a letter, as a mnemonic.
void PressAltKey(HWND window, UINT virtualKey);
// A left click at a point of a window's client area.
void Click(HWND window, POINT at);

// A command of a menu or button, as the window receives it.
void SendCommand(HWND window, int id);

std::string WindowText(HWND window);
std::vector<std::string> ListBoxLines(HWND listBox);
std::string ListViewLine(HWND listView, int row);
int ListViewCount(HWND listView);
std::vector<std::string> ListViewLines(HWND listView);
// The selected line of a list view; -1 for none.
int ListViewSelected(HWND listView);
// Selects a line of a list view, the keyboard on it, as the arrow keys do.
void SelectListViewLine(HWND listView, int row);
RECT ListViewLineRect(HWND listView, int row);
// A click (or a double-click) at a point of a list view, through the queue
// where the list looks for the button's release.
void ClickList(HWND listView, POINT at, bool twice = false);
SIZE ClientSize(HWND window);
// A control's rectangle in its parent's client area.
RECT PlaceInParent(HWND control);
// The face of the font a control draws with.
std::string FontFace(HWND control);
// The width of a text in the font a control draws with, in pixels.
int TextWidth(HWND control, const std::string& text);

// The text on the clipboard, as UTF-8; nothing when it holds no text.
std::optional<std::string> ClipboardText();
// Empties the clipboard.
void ClearClipboard();

// The tool tip a control of a top-level window shows; empty when none.
std::string HintOf(HWND topLevel, HWND control);

// What assistive technology reads of a control.
std::string AccessibleName(HWND control);
std::string AccessibleDescription(HWND control);

// A drop of the paths given, as the shell hands it to a window.
HDROP MakeDrop(const std::vector<std::string>& paths);

// The paths the tests use, in the form Windows takes them: "\" between names.
std::string NativeForm(std::string path);

}  // namespace quorvane::test
