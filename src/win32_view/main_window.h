#pragma once

// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs
// clang-format on

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "win32_view/controls.h"
#include "win32_view/fonts.h"
#include "win32_view/line_list.h"
#include "win32_view/message_loop.h"
#include "win32_view/native_window.h"
#include "win32_view/pane_view.h"
#include "window/main_window_logic.h"
#include "window/view.h"

namespace quorvane::win32_view {

class AboutBox;
class HelpWindow;
class ProgressDialog;
class RecordDialog;

// The main window: two directory panes, the result list and the Compare
// button, with the menu, drawn with Win32 controls over the window logic.
// Its controls are made from the main window's layout and keep their
// component names (ListBox1, Button2 ...) as accessible descriptions.
class MainWindow final : public NativeWindow, public window::MainView, private InputHold {
  public:
    // Menu item n of the command list sends the command id kCommandIdBase + n.
    static constexpr int kCommandIdBase = 100;

    // The window, hidden; both panes at startFolder.
    MainWindow(const std::string& startFolder, const std::string& programFile);
    ~MainWindow() override;

    // Shows the window centred on the screen, taking dropped files.
    void show();

    void setAboutBox(AboutBox* box) { aboutBox_ = box; }
    void setRecordDialog(RecordDialog* dialog) { recordDialog_ = dialog; }

    window::MainWindowLogic& logic() { return *logic_; }
    HWND control(window::MainWindowControl control) const {
        return controls_.get(window::IndexOf(control));
    }
    HACCEL accelerators() const { return accelerators_; }
    HelpWindow* helpWindow() const { return help_.get(); }
    ProgressDialog* progressDialog() const { return progress_.get(); }

    // window::MainView
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override;
    void reportChanged() override;
    void paneChanged(Side side) override;
    void modeChanged() override;
    void commandsChanged() override;
    void comparisonStarted() override;
    void comparisonEnded() override;
    void showProgress() override;
    void progressChanged() override;
    void closeProgress() override;
    void waitFor(const std::function<void()>& work) override;
    int textWidth(std::string_view line) const override;
    void post(std::function<void()> work) override;
    void runAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    void putOnClipboard(const std::string& text) override;
    void showRecordDialog() override;
    void showAboutBox() override;
    void showHelp(const std::string& helpFile) override;
    void openWebAddress(const std::string& address) override;
    void closeWindow() override;

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void command(int id, int notification, HWND from);
    void dropFiles(HDROP drop);
    void changeDpi(UINT dpi, const RECT& suggested);
    void runPosted();
    PaneView& paneView(Side side) { return panes_[side == Side::A ? 0 : 1]; }
    // The focus goes back where it was when the window is active again.
    void rememberFocus();
    void restoreFocus();

    // InputHold: while a comparison runs without its dialog, input waits,
    // but Esc and closing the window stop the comparison.
    bool holding() const override;
    Verdict take(const MSG& next) override;

    Controls controls_;
    LineList results_;
    LineList dataFileLines_;
    PaneView panes_[2];
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    // The fonts of the result list and of the data file's lines at 96 DPI, by
    // which their lines are measured.
    Font resultFont_;
    Font dataFileFont_;
    HWND focus_ = nullptr;
    bool waiting_ = false;
    bool closing_ = false;

    AboutBox* aboutBox_ = nullptr;
    RecordDialog* recordDialog_ = nullptr;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<ProgressDialog> progress_;

    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    std::map<UINT_PTR, std::function<void()>> timers_;
    UINT_PTR nextTimer_ = 1;

    // Last, so that it goes first: it stops and waits for a comparison
    // under way, which may still post to this window.
    std::unique_ptr<window::MainWindowLogic> logic_;
};

}  // namespace quorvane::win32_view
