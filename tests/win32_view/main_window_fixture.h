#pragma once

// The real main window with its About box and the dialog that saves a
// record, shown on the X server the test runs on, over two folders A and B.

#include <memory>
#include <string>

#include "test_support.h"
#include "win32_view/about_box.h"
#include "win32_view/main_window.h"
#include "win32_view/record_dialog.h"
#include "window/layout.h"
#include "window_test_support.h"

namespace quorvane::test {

class MainWindowTest : public WindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a menu command or button as the window receives it.
    void run(window::Command command);
    // Runs the Compare command and waits for its report.
    void compare();
    window::MainWindowLogic& logic() { return form->logic(); }
    HWND control(window::MainWindowControl control) { return form->control(control); }
    HWND main() { return form->hwnd(); }
    const std::vector<std::string>& report() { return logic().reportLines(); }
    std::string put(const std::string& relative, const std::string& bytes, int hour = 9) {
        return dir.writeDated(relative, bytes, hour);
    }
    // The command line's report of the same comparison, as -o writes it.
    std::string cliReport(const std::vector<std::string>& args);

    ScopedTimeZone tz{"JST-9"};
    TempDir dir;
    std::string a, b;  // folders A and B as the panes show them
    std::unique_ptr<win32_view::MainWindow> form;
    std::unique_ptr<win32_view::AboutBox> aboutBox;
    std::unique_ptr<win32_view::RecordDialog> recordDialog;
};

// Where the built program lies, beside its help file.
std::string ProgramBesideHelp();

}  // namespace quorvane::test
