/*
 * Builds the real main window with its two dialogs over the empty folders a and b, and destroys
 * them after each test. Tests drive it through run() and can hold its report against the one the
 * command line writes.
 */
#include "main_window_fixture.h"

#include "cli_runner.h"

namespace quorvane::test {

std::string ProgramBesideHelp() { return QUORVANE_PROGRAM; }

void MainWindowTest::SetUp() {
    WindowTest::SetUp();
    dir.mkdir("a");
    dir.mkdir("b");
    form = std::make_unique<win32_view::MainWindow>(dir.path(), ProgramBesideHelp());
    aboutBox = std::make_unique<win32_view::AboutBox>();
    recordDialog = std::make_unique<win32_view::RecordDialog>(form->logic());
    form->setAboutBox(aboutBox.get());
    form->setRecordDialog(recordDialog.get());
    form->show();
    logic().enterDirectory(Side::A, dir.path() + "/a");
    logic().enterDirectory(Side::B, dir.path() + "/b");
    a = logic().pane(Side::A).directory();
    b = logic().pane(Side::B).directory();
    Pump();
}

void MainWindowTest::TearDown() {
    // The record dialog was given the form's logic, so the form is destroyed after it.
    recordDialog.reset();
    aboutBox.reset();
    form.reset();
    WindowTest::TearDown();
}

void MainWindowTest::run(window::Command command) {
    SendCommand(main(), win32_view::MainWindow::kCommandIdBase + static_cast<int>(command));
}

void MainWindowTest::compare() {
    run(window::Command::Compare);
    // A timeout leaves only this helper, so the calling test still runs on.
    ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
    Pump();
}

std::string MainWindowTest::cliReport(const std::vector<std::string>& args) {
    const std::string out = dir.path() + "/cli-report.txt";
    std::vector<std::string> all = args;
    // The window reports the files both sides hold, as compare does with this.
    if (!all.empty() && all.front() == "compare") all.insert(all.begin() + 1, "--same-names-only");
    all.push_back("-o");
    all.push_back(out);
    const ProgramResult result = RunCli(all);
    // Exit statuses 0 and 1 both count as a finished run here.
    EXPECT_LE(result.exit, 1) << result.err;
    return ReadFile(out);
}

}  // namespace quorvane::test
