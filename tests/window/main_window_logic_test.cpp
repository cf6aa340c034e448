/*
 * Drives the main window's logic through a fake view and checks what a user would meet: report
 * lines, enabled commands, dialogs, messages and the order of the view's events. Most tests lay
 * out files below the panes' directories, queue the answers the file dialogs will give, send a
 * Command, and then read the logic's report, the panes and what the view recorded. A comparison
 * goes on after run() returns, so its result is read after waitForComparison(). Callbacks set on
 * the view, such as onComparisonStarted and duringWait, let a test act in the middle of a
 * comparison or a folder's reading.
 */
#include "window/main_window_logic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "core/errors.h"
#include "fake_views.h"
#include "logic_test_base.h"
#include "platform/paths.h"
#include "slow_report_sink.h"
#include "test_support.h"
#include "window/message_text.h"

using namespace quorvane;
using namespace quorvane::window;
using quorvane::test::FakeMainView;

namespace {

// The last line of a comparison that was stopped. The first group is the number of files reached
// and the second the total, so a test can check that the stop came before the end.
const std::regex kStopLine("^比較を中止しました \\((\\d+) / (\\d+) ﾌｧｲﾙ\\)$");

// Starts each test with two empty directories, a and b, shown in the panes of the same letters.
// Tests put files there first and compare afterwards.
class MainWindowLogicTest : public test::LogicTestBase {
  protected:
    std::string a, b;  // the panes' directories as the system reports them

    // The directories are made before the logic starts on them. Their paths are then read back
    // from the panes, not joined by hand, so an expected path or error text matches even where the
    // system spells the directory in another way.
    void SetUp() override {
        dir.mkdir("a");
        dir.mkdir("b");
        startLogic("a", "b");
        a = logic->pane(Side::A).directory();
        b = logic->pane(Side::B).directory();
    }
    // run() starts the comparison and returns while it is going on; the wait lets it end, whether
    // whole, stopped or failed. Reading lines() without the wait could catch a report half
    // written.
    void compare() {
        logic->run(Command::Compare);
        mainView.waitForComparison();
    }
    const std::vector<std::string>& lines() { return logic->report(); }
    // Forty files whose sizes differ, each taking its time.
    void makeSlowComparison(test::SlowReportSink& sink) {
        // One byte in a against two in b: all forty names differ, so a comparison that runs whole
        // ends in "40 / 40" and a stopped one in a smaller first number.
        for (int i = 0; i < 40; ++i) {
            put("a/f" + std::to_string(i) + ".txt", "1");
            put("b/f" + std::to_string(i) + ".txt", "22");
        }
        // The comparison is handed a pointer to a sink that is a local of the test. The test
        // therefore has to wait for the comparison's end before it returns.
        logic->comparisonRun().comparison().setSink(&sink);
    }
};

// The heading is 45 bytes in UTF-8: seven characters of three bytes on each side of the three
// bytes of " / ". The expected extent is thus 45 * 6 + 28 = 298.
TEST_F(MainWindowLogicTest, ComparesThePanesOffTheViewsThreadAndMeasuresTheWidestLine) {
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    // Starts false, so the test also fails if the view is not told of the start at all.
    bool emptyWhileComparing = false;
    // By the time the view hears of the start, the logic must already count as comparing and the
    // old report must be gone; a view that repaints here would otherwise show stale lines.
    mainView.onComparisonStarted = [&] {
        emptyWhileComparing = logic->comparing() && logic->report().empty();
    };
    compare();
    EXPECT_TRUE(emptyWhileComparing);
    // A block names the file, gives the values that differ and closes with an empty line. The last
    // line counts the differing files first and then the names found in both directories.
    EXPECT_EQ(lines(), (std::vector<std::string>{"x.txt", "size a: 1", "     b: 2", "",
                                                 "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
    // The widest line is the heading; the fake view gives six pixels a byte.
    EXPECT_EQ(logic->horizontalExtent(),
              static_cast<int>(std::string("差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数").size()) * 6 + 28);
    EXPECT_EQ(mainView.count("started"), 1u);
    EXPECT_EQ(mainView.count("ended"), 1u);
    EXPECT_EQ(mainView.count("showProgress"), 0u);  // its delay never passed
    // The view is asked to update its commands after it hears of the end, or its buttons would
    // stay as they were during the comparison.
    EXPECT_EQ(mainView.events.back(), "commands");
    EXPECT_TRUE(mainView.shown.errors.empty());
}

// Checks the same commands before, during and after one comparison. The slow sink wraps the
// logic's own, so the report is still written while the checks run.
TEST_F(MainWindowLogicTest, OnlyCancelAndExitAreEnabledWhileAComparisonRuns) {
    test::SlowReportSink slow(logic->comparisonRun().reportSink());
    makeSlowComparison(slow);
    EXPECT_TRUE(logic->enabled(Command::Compare));
    EXPECT_FALSE(logic->enabled(Command::CancelComparison));
    EXPECT_FALSE(logic->enabled(Command::CloseDataFile));  // only in data-file mode
    logic->run(Command::Compare);
    for (Command command : {Command::Compare, Command::CopyReport, Command::SaveReport,
                            Command::OpenDataFile, Command::Refresh, Command::CopyPaneAToB,
                            Command::ShowAbout, Command::SaveDirectoryRecord})
        EXPECT_FALSE(logic->enabled(command)) << static_cast<int>(command);
    EXPECT_TRUE(logic->enabled(Command::CancelComparison));
    EXPECT_TRUE(logic->enabled(Command::Exit));
    logic->run(Command::CopyReport);  // refused: nothing reaches the clipboard
    logic->run(Command::CancelComparison);
    mainView.waitForComparison();
    // Looked at after the comparison has ended, so a copy that was merely put off would be noticed
    // too.
    EXPECT_TRUE(mainView.clipboard.empty());
    EXPECT_TRUE(logic->enabled(Command::Compare));
    EXPECT_FALSE(logic->enabled(Command::CancelComparison));
}

// What each command's menu item and button offers, by the window's state.
struct EnablingCase {
    // Also the row's index in kEnabling, which the test of the table asserts.
    Command command;
    // Expected with no comparison running and no data file open.
    bool inDirectoryMode;
    // Expected with no comparison running and a data file open.
    bool inDataFileMode;
    // Expected during a comparison. One column is enough, as the mode makes no difference then;
    // the test checks this value against both modes.
    bool whileComparing;
};

// The rows stand in the order of the Command values, from Compare at 0 to None at 20. A new
// command needs its row at the matching place, or the asserts on the size and the order fail.
const EnablingCase kEnabling[] = {
    {Command::Compare, true, true, false},
    {Command::SaveDirectoryRecord, true, true, false},
    {Command::OpenDataFile, true, true, false},
    {Command::SaveReport, true, true, false},
    {Command::Refresh, true, true, false},
    {Command::Exit, true, true, true},  // during a comparison, it stops the comparison first
    {Command::CopyReport, true, true, false},
    {Command::WindowsDirectoryToA, true, true, false},
    {Command::WindowsDirectoryToB, true, true, false},
    {Command::SystemDirectoryToA, true, true, false},
    {Command::SystemDirectoryToB, true, true, false},
    {Command::DesktopToA, true, true, false},
    {Command::DesktopToB, true, true, false},
    {Command::CopyPaneAToB, true, true, false},
    {Command::CopyPaneBToA, true, true, false},
    {Command::ShowHelpTopics, true, true, false},
    {Command::OpenHomepage, true, true, false},
    {Command::ShowAbout, true, true, false},
    {Command::CloseDataFile, false, true, false},
    {Command::CancelComparison, false, false, true},
    {Command::None, false, false, false},
};

// Checks CommandEnabled alone, without a window. The braces give its state: first whether a
// comparison runs, then whether a data file is open.
TEST(CommandEnabledTest, EachCommandRunsInTheStatesOfItsTable) {
    // A command added without a row stops the test here, before the loop can pass over it unseen.
    ASSERT_EQ(std::size(kEnabling), FakeMainView::kCommands);
    for (std::size_t i = 0; i < std::size(kEnabling); ++i) {
        const EnablingCase& row = kEnabling[i];
        // An assert and not an expectation: once one row is out of place, the indexes printed for
        // the rows after it would mislead.
        ASSERT_EQ(static_cast<std::size_t>(row.command), i);
        EXPECT_EQ(CommandEnabled(row.command, {false, false}), row.inDirectoryMode) << i;
        EXPECT_EQ(CommandEnabled(row.command, {false, true}), row.inDataFileMode) << i;
        EXPECT_EQ(CommandEnabled(row.command, {true, false}), row.whileComparing) << i;
        EXPECT_EQ(CommandEnabled(row.command, {true, true}), row.whileComparing) << i;
    }
}

// Every command, in either mode: afterwards the view shows each command's
// enabling of the state the window is in.
TEST_F(MainWindowLogicTest, AfterEveryCommandTheViewShowsWhatEveryCommandOffers) {
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    // One record takes five lines: name, time, size and two versions, here both empty. Its size of
    // 1 is that of a/x.txt.
    const std::string dataFile =
        dir.write("a.dat", "// quorvane data\r\nx.txt\r\n2002/01/29 09:05:08\r\n1\r\n\r\n\r\n");
    // No Windows folders, no desktop: the shortcuts leave the panes alone.
    const test::ScopedEnvironment noWine("WINEPREFIX", dir.path() + "/no-wine");
    const test::ScopedEnvironment home("HOME", dir.path() + "/no-home");
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", dir.path() + "/no-config");
    mainView.commandsChanged();  // as a view does when it first shows
    // Asks the logic for its mode at the moment of the call, as the command just run may have
    // changed it, and picks the table's column by it. It is meant for moments when no comparison
    // runs.
    auto expectShown = [&](const std::string& after) {
        const bool dataFileMode = logic->dataFileMode();
        for (const EnablingCase& row : kEnabling)
            EXPECT_EQ(mainView.shownEnabled[static_cast<std::size_t>(row.command)],
                      dataFileMode ? row.inDataFileMode : row.inDirectoryMode)
                << "command " << static_cast<int>(row.command) << " after " << after;
    };
    expectShown("the start");
    // The first pass runs in directory mode. Its last step opens the data file, so the second pass
    // runs the same rows in data-file mode.
    for (const bool dataFileMode : {false, true}) {
        for (const EnablingCase& row : kEnabling) {
            // Exit would ask the window to close, and CloseDataFile would end the mode this pass
            // is about; the latter is run on its own below.
            if (row.command == Command::Exit || row.command == Command::CloseDataFile) continue;
            // Set anew for each row, so that an answer one command left unused cannot reach the
            // next one's dialog. SaveReport gets the empty answer and writes no file.
            mainView.shown.fileAnswers = {row.command == Command::OpenDataFile ? dataFile : ""};
            logic->run(row.command);
            if (row.command == Command::Compare) {
                // While it runs, only Cancel and Exit.
                for (const EnablingCase& other : kEnabling)
                    EXPECT_EQ(mainView.shownEnabled[static_cast<std::size_t>(other.command)],
                              other.whileComparing)
                        << static_cast<int>(other.command);
                mainView.waitForComparison();
            }
            // OpenDataFile is the one row that may change the mode. In the second pass it opens
            // the same file again and the mode stays.
            ASSERT_EQ(logic->dataFileMode(), dataFileMode || row.command == Command::OpenDataFile);
            expectShown(std::to_string(static_cast<int>(row.command)));
            // Goes back to directory mode at once, or the rest of the first pass would be run in
            // the wrong mode.
            if (row.command == Command::OpenDataFile && !dataFileMode) {
                logic->run(Command::CloseDataFile);
                expectShown("CloseDataFile");
            }
        }
        // Enters data-file mode for the second pass, whose checks depend on it.
        if (!dataFileMode) {
            mainView.shown.fileAnswers = {dataFile};
            logic->run(Command::OpenDataFile);
            ASSERT_TRUE(logic->dataFileMode());
        }
    }
    logic->run(Command::CloseDataFile);
    expectShown("CloseDataFile");
    EXPECT_TRUE(mainView.shown.errors.empty());
}

// The stop comes from inside the view's callback for the start. It must be kept until the
// comparison's thread looks for it; a start that cleared the request would let all forty files
// through.
TEST_F(MainWindowLogicTest, AStopAskedForAtTheVeryStartIsHeard) {
    test::SlowReportSink slow(logic->comparisonRun().reportSink());
    makeSlowComparison(slow);
    // Esc at once, before the comparison's thread has even started.
    mainView.onComparisonStarted = [&] { logic->cancel(); };
    compare();
    // An assert, because lines().back() on an empty report would be undefined behaviour.
    ASSERT_FALSE(lines().empty());
    std::smatch stopped;
    ASSERT_TRUE(std::regex_match(lines().back(), stopped, kStopLine)) << lines().back();
    EXPECT_LT(std::stoi(stopped[1]), 40);
    EXPECT_EQ(mainView.count("showProgress"), 0u);
    EXPECT_TRUE(mainView.shown.errors.empty());

    // The next comparison runs whole.
    logic->comparisonRun().comparison().setSink(&logic->comparisonRun().reportSink());
    // Without this the callback would cancel the second comparison as well.
    mainView.onComparisonStarted = nullptr;
    compare();
    EXPECT_EQ(lines().back(), "40 / 40");
}

// While a comparison runs, closeRequested() answers false and asks it to stop; the logic itself
// then asks the view to close once the comparison has ended. Asked again afterwards, it answers
// true.
TEST_F(MainWindowLogicTest, ClosingTheWindowStopsTheComparisonAndClosesItAfter) {
    test::SlowReportSink slow(logic->comparisonRun().reportSink());
    makeSlowComparison(slow);
    // Starts true, so that the test fails if the callback does not run.
    bool mayClose = true;
    mainView.onComparisonStarted = [&] { mayClose = logic->closeRequested(); };
    compare();
    EXPECT_FALSE(mayClose);
    EXPECT_TRUE(std::regex_match(lines().back(), kStopLine));
    EXPECT_EQ(mainView.count("closeWindow"), 1u);
    EXPECT_EQ(mainView.count("closed"), 1u);
    EXPECT_TRUE(logic->closeRequested());
}

// The timers of the fake view go off when the test calls fireTimers(), which returns their delays,
// so the test need not sit out the 500 milliseconds.
TEST_F(MainWindowLogicTest, TheProgressShowsAfterItsDelayAndSaysWhenItStops) {
    test::SlowReportSink slow(logic->comparisonRun().reportSink());
    makeSlowComparison(slow);
    // Has to be set before the comparison starts, since the first timer is asked for with this
    // delay.
    logic->comparisonRun().setProgressDelay(std::chrono::milliseconds(500));
    logic->run(Command::Compare);
    EXPECT_EQ(mainView.fireTimers(),
              std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500)});
    EXPECT_EQ(mainView.count("showProgress"), 1u);
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means that the
    // text begins with these words. Other tests here use the same form.
    EXPECT_EQ(logic->comparisonRun().progress().text.rfind("比較しています... ", 0), 0u)
        << logic->comparisonRun().progress().text;
    // The first firing brought the progress up; this second one updates it. It therefore relies on
    // a new timer having been set after the first.
    mainView.fireTimers();
    EXPECT_EQ(mainView.count("progress"), 1u);
    logic->cancel();
    // The text changes as soon as the stop is asked for, not when the comparison's thread has
    // obeyed it.
    EXPECT_TRUE(logic->comparisonRun().progress().stopping);
    EXPECT_EQ(logic->comparisonRun().progress().text.rfind("中止しています... ", 0), 0u);
    mainView.waitForComparison();
    // The progress has to be gone before the view hears of the end, so the positions of the two
    // events are compared. The assert comes first because a search that finds nothing returns
    // end().
    const auto closed = std::find(mainView.events.begin(), mainView.events.end(), "closeProgress");
    ASSERT_NE(closed, mainView.events.end());
    EXPECT_LT(closed - mainView.events.begin(),
              std::find(mainView.events.begin(), mainView.events.end(), "ended") -
                  mainView.events.begin());
    EXPECT_TRUE(std::regex_match(lines().back(), kStopLine));
    // 28 is the extent of an empty report. A stopped comparison measures its lines, unlike one
    // that fails with an error, which leaves the extent alone.
    EXPECT_GT(logic->horizontalExtent(), 28);
}

// A directory that has gone is an error, not an empty comparison.
struct GoneCase {
    // Becomes part of the test's name, for which GoogleTest takes letters, digits and underscores.
    const char* name;
    // With a data file open, its records take the place of pane A's files, so the case that uses
    // it removes B.
    bool dataFileMode;
    // True removes pane A's directory, false pane B's.
    bool removeA;
};

// Joins the fixture with its parameter, so that each GoneCase runs on directories of its own.
class GoneDirectoryTest : public MainWindowLogicTest,
                          public ::testing::WithParamInterface<GoneCase> {};

// Makes one good report, removes a directory and compares again. The error must be shown, the old
// report and its extent dropped, and the pane moved up to the parent directory, which still
// exists.
TEST_P(GoneDirectoryTest, ShowsTheErrorAndReadsThePanesAgain) {
    const GoneCase& gone = GetParam();
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    if (gone.dataFileMode) {
        // Written beside a and b, in the directory the pane falls back to. That is why the pane is
        // expected to list a.dat afterwards.
        mainView.shown.fileAnswers = {dir.write(
            "a.dat", "// quorvane data\r\nx.txt\r\n2002/01/29 09:05:08\r\n1\r\n\r\n\r\n")};
        logic->run(Command::OpenDataFile);
        ASSERT_TRUE(logic->dataFileMode());
    }
    compare();  // a report the comparison after the failure must not show
    ASSERT_FALSE(lines().empty());
    const std::string removed = gone.removeA ? a : b;
    std::filesystem::remove_all(test::FsPath(removed));
    compare();
    EXPECT_EQ(mainView.shown.errors,
              std::vector<std::string>{"ディレクトリ " + removed + " は開けません."});
    EXPECT_TRUE(lines().empty());
    // Back to the extent of an empty report, though the first comparison had made it wider.
    EXPECT_EQ(logic->horizontalExtent(), 28);
    // The pane no longer lists what has gone.
    const Pane& pane = logic->pane(gone.removeA ? Side::A : Side::B);
    EXPECT_EQ(pane.directory(), ParentDirectory(removed));
    // The pane lists files and not folders, so without a data file the parent shows nothing even
    // though the other directory is still in it.
    const std::vector<std::string> filesAbove =
        gone.dataFileMode ? std::vector<std::string>{"a.dat"} : std::vector<std::string>{};
    EXPECT_EQ(pane.fileNames(), filesAbove);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneDirectoryTest,
                         ::testing::Values(GoneCase{"B", false, false}, GoneCase{"A", false, true},
                                           GoneCase{"B_of_a_data_file", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both variables must be refused before any file is compared. The second turn also starts with the
// report of the first one's good run, so it shows that the refusal empties an old report.
TEST_F(MainWindowLogicTest, ASettingTheComparisonWouldNotTakeIsShownAndNothingCompared) {
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    const std::pair<const char*, const char*> settings[] = {{"QUORVANE_THREADS", "lots"},
                                                            {"QUORVANE_IO_URING", "maybe"}};
    for (const auto& [variable, value] : settings) {
        // Drops the error of the turn before, so that the count of one below belongs to this
        // variable.
        mainView.shown.errors.clear();
        {
            // The inner block ends the setting's life. The comparison has to end within it, and
            // the one after the block runs without the variable.
            const test::ScopedEnvironment set(variable, value);
            compare();
        }
        ASSERT_EQ(mainView.shown.errors.size(), 1u) << variable;
        EXPECT_EQ(
            mainView.shown.errors[0].rfind(
                std::string("環境変数 ") + variable + " の値 \"" + value + "\" は使えません", 0),
            0u)
            << mainView.shown.errors[0];
        EXPECT_TRUE(lines().empty());
        compare();  // without it, the comparison runs
        EXPECT_EQ(lines().back(), "1 / 1");
    }
}

#ifndef _WIN32
// Taking away a file's permissions does not keep root out, so the comparison runs in
// RunWithoutRoot; otherwise the test would find the file readable wherever the tests run as root.
TEST_F(MainWindowLogicTest, AFileThatCouldNotBeReadIsToldAfterTheReport) {
    put("a/x.txt", "1");
    put("b/x.txt", "1");
    put("a/locked.dll", "secret");
    const std::string locked = put("b/locked.dll", "secret");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    test::OpenForEveryone(dir);
    // As a user who may not read it: its size is -1, and the report does not
    // look clean.
    const std::string seen = test::RunWithoutRoot([&] {
        // This comparison gets a view and a logic of its own, joined by hand below, and leaves the
        // fixture's pair untouched.
        test::FakeMainView childView;
        MainWindowLogic child(childView, dir.path(), dir.path() + "/quorvane");
        childView.logic = &child;
        child.enterDirectory(Side::A, a);
        child.enterDirectory(Side::B, b);
        child.run(Command::Compare);
        childView.waitForComparison();
        // Report and errors are joined in one string because a string is what comes back from
        // RunWithoutRoot. The errors are added last here, so the text does not tell when they were
        // shown.
        std::string text;
        for (const auto& line : child.report()) text += line + "\n";
        for (const auto& error : childView.shown.errors) text += "error: " + error + "\n";
        return text;
    });
    // "secret" is 6 bytes in a, and the size that could not be read counts as -1, so locked.dll
    // differs. x.txt is equal and gives no block: one of two names, "1 / 2".
    EXPECT_EQ(seen,
              "locked.dll\nsize a: 6\n     b: -1\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\n"
              "error: ファイル " +
                  JoinPath(b, "locked.dll") +
                  " は開けません: " + test::Reason(test::Failure::AccessDenied) + ".\n");
}
#endif

// The files are met in the order of their names, not of their making. 0.txt is equal and leaves no
// block, 1.txt leaves one, and 2.txt ends the comparison with the error, so the heading and the
// counts are not written.
TEST_F(MainWindowLogicTest, AStoppedComparisonKeepsItsBlocksAndTheExtent) {
    put("a/1.txt", "1");
    put("b/1.txt", "22");
    const std::string old = put("a/2.txt", "1");
    put("b/2.txt", "1");
    // Done after put(), which leaves a file with a time of its own. The year 1979 is what the
    // comparison cannot turn into a date.
    test::SetLocalLastWrite(old, 1979, 1, 1, 0, 0, 0);
    put("a/0.txt", "1");
    put("b/0.txt", "1");
    compare();
    EXPECT_EQ(mainView.shown.errors,
              std::vector<std::string>{"日付に変換できない値が渡されました."});
    EXPECT_EQ(lines(), (std::vector<std::string>{"1.txt", "size a: 1", "     b: 2", ""}));
    // The report has lines by now, but a comparison that failed does not measure them.
    EXPECT_EQ(logic->horizontalExtent(), 28);  // as it was before
    // Unlike a directory that has gone, a bad date does not move the pane.
    EXPECT_EQ(logic->pane(Side::A).directory(), a);
}

// The clipboard and the saved file must hold the same bytes, with CR LF after the last line too.
TEST_F(MainWindowLogicTest, CopyGivesCrLfLinesAndSaveWritesThemOrSaysCannotSave) {
    logic->run(Command::CopyReport);  // nothing to copy: the clipboard keeps what it held
    EXPECT_TRUE(mainView.clipboard.empty());
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    compare();
    logic->run(Command::CopyReport);
    const std::string text =
        "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n";
    EXPECT_EQ(mainView.clipboard, std::vector<std::string>{text});

    const std::string report = dir.path() + "/report.TXT";
    // One answer for each of the three saves below, in this order: a path that works, one in a
    // folder that does not exist, and none.
    mainView.shown.fileAnswers = {report, dir.path() + "/missing/report.TXT", ""};
    logic->run(Command::SaveReport);
    EXPECT_EQ(test::ReadFile(report), text);
    const FileDialogSetup& dialog = mainView.shown.fileDialogs.back();
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.defaultExtension, "TXT");
    EXPECT_EQ(dialog.filterName, "ﾃｷｽﾄ文書 (*.txt)");
    EXPECT_EQ(dialog.filterPattern, "*.txt");
    // The logic asks the dialog for no question before overwriting a report, whereas the dialog
    // for saving a data file does ask.
    EXPECT_FALSE(dialog.confirmOverwrite);
    EXPECT_TRUE(mainView.shown.messages.empty());
    logic->run(Command::SaveReport);
    EXPECT_EQ(mainView.shown.messages, std::vector<std::string>{"cannot save!"});
    logic->run(Command::SaveReport);  // cancelled
    // The count is still that of the failed save: cancelling says nothing.
    EXPECT_EQ(mainView.shown.messages.size(), 1u);
}

// The ending of the chosen name decides between text and table, in capitals as well. A table needs
// a comparison that ran to its end, while the text report can be saved from one that failed.
TEST_F(MainWindowLogicTest, SaveWritesATableForANameEndingInCsvOfAComparisonThatEnded) {
    const std::string report = dir.path() + "/report.csv";
    mainView.shown.fileAnswers = {report};
    logic->run(Command::SaveReport);  // no comparison yet: no table
    EXPECT_EQ(mainView.shown.messages, std::vector<std::string>{std::string(kNoTableMessage)});
    EXPECT_FALSE(std::filesystem::exists(report));
    const FileDialogSetup& dialog = mainView.shown.fileDialogs.back();
    ASSERT_EQ(dialog.moreTypes.size(), 1u);
    EXPECT_EQ(dialog.moreTypes[0].filterName, "CSV (ｶﾝﾏ区切り) (*.csv)");
    EXPECT_EQ(dialog.moreTypes[0].filterPattern, "*.csv");
    EXPECT_EQ(dialog.moreTypes[0].extension, "csv");

    // The comma in the name makes the table put the whole field in quotation marks.
    const std::string name = "設定ｶﾀｶﾅ, 引用.txt";  // Windows allows no quotation mark
    put("a/" + name, "1");
    put("b/" + name, "22");
    compare();
    const std::string upper = dir.path() + "/UPPER.CSV";
    mainView.shown.fileAnswers = {report, upper};
    logic->run(Command::SaveReport);
    logic->run(Command::SaveReport);
    // The file starts with the UTF-8 byte order mark, then the heading and one row of 13 fields
    // each. Sizes 1 and 2 stand under size_a and size_b, "size" under differing, and the fields
    // for versions and only_in are empty.
    const std::string table =
        "\xEF\xBB\xBF"
        "name,original_filename_b,company_name_b,time_a,size_a,product_version_a,"
        "file_version_a,time_b,size_b,product_version_b,file_version_b,differing,only_in\r\n"
        "\"設定ｶﾀｶﾅ, 引用.txt\",,,2002/01/29 09:05:08,1,,,2002/01/29 09:05:08,2,,,size,"
        "\r\n";
    EXPECT_EQ(test::ReadFile(report), table);
    EXPECT_EQ(test::ReadFile(upper), table);
    // Still the one message from the refused save at the start; the two saves that worked added
    // none.
    EXPECT_EQ(mainView.shown.messages.size(), 1u);

    // A comparison that stopped has no table: rows would be missing unseen.
    // (Listed by their bytes, this one comes after the other.)
    test::SetLocalLastWrite(put("a/龍.txt", "1"), 1979, 1, 1, 0, 0, 0);
    put("b/龍.txt", "1");
    // 設 begins with the byte E8 and 龍 with E9, so the first file's block is already in the report
    // when the date of the second ends the comparison.
    compare();
    ASSERT_EQ(mainView.shown.errors.size(), 1u);
    // Removed so that the check for its existence below can tell a refused save from the file
    // written earlier.
    std::filesystem::remove(report);
    mainView.shown.fileAnswers = {report, dir.path() + "/report.txt"};
    logic->run(Command::SaveReport);
    EXPECT_EQ(mainView.shown.messages.back(), kNoTableMessage);
    EXPECT_FALSE(std::filesystem::exists(report));
    logic->run(Command::SaveReport);  // the text report still saves what was found
    EXPECT_EQ(test::ReadFile(dir.path() + "/report.txt"),
              name + "\r\nsize a: 1\r\n     b: 2\r\n\r\n");

    // Refresh empties the report, and the table with it.
    std::filesystem::remove(
        test::FsPath(dir.path() + "/a/龍.txt"));  // a UTF-8 name, on Windows too
    // Runs whole again, as the bad date went with a/龍.txt. The copy left in b has no partner and
    // is expected to add no row, so the table is the same as before.
    compare();
    mainView.shown.fileAnswers = {report};
    logic->run(Command::SaveReport);
    EXPECT_EQ(test::ReadFile(report), table);
    // Counted before Refresh, so that exactly one message more can be put down to the save after
    // it.
    const std::size_t told = mainView.shown.messages.size();
    logic->run(Command::Refresh);
    std::filesystem::remove(report);
    mainView.shown.fileAnswers = {report};
    logic->run(Command::SaveReport);
    ASSERT_EQ(mainView.shown.messages.size(), told + 1);
    EXPECT_EQ(mainView.shown.messages.back(), kNoTableMessage);
    EXPECT_FALSE(std::filesystem::exists(report));
}

// Reports and data files each remember a folder, shared by the opening and saving dialogs of that
// kind. fileDialog() just describes a dialog; those that were really opened are kept in
// fileDialogs, here two for reports and then two for data files.
TEST_F(MainWindowLogicTest, EachKindOfFileDialogOpensWhereItsLastFileWasChosen) {
    dir.mkdir("reports");
    dir.mkdir("records");
    EXPECT_EQ(logic->fileDialog(FileDialogKind::Report, true).startFolder, dir.path());
    // The first choice moves the folder for reports; the second, cancelled dialog opens there and
    // leaves it as it is.
    mainView.shown.fileAnswers = {dir.path() + "/reports/r.txt", ""};
    logic->run(Command::SaveReport);
    logic->run(Command::SaveReport);
    EXPECT_EQ(mainView.shown.fileDialogs[0].startFolder, dir.path());
    EXPECT_EQ(mainView.shown.fileDialogs[1].startFolder, dir.path() + "/reports");
    // The data file's dialogs keep their own folder.
    mainView.shown.fileAnswers = {dir.write("records/r.dat", "// quorvane data\r\n"), ""};
    logic->run(Command::OpenDataFile);
    EXPECT_EQ(mainView.shown.fileDialogs[2].startFolder, dir.path());
    EXPECT_FALSE(mainView.shown.fileDialogs[2].save);
    EXPECT_EQ(mainView.shown.fileDialogs[2].defaultExtension, "dat");
    EXPECT_EQ(mainView.shown.fileDialogs[2].filterName, "Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)");
    logic->run(Command::OpenDataFile);
    EXPECT_EQ(mainView.shown.fileDialogs[3].startFolder, dir.path() + "/records");
    EXPECT_EQ(logic->fileDialog(FileDialogKind::DataFile, true).startFolder,
              dir.path() + "/records");
    // The dialog for saving a data file asks before it overwrites.
    EXPECT_TRUE(logic->fileDialog(FileDialogKind::DataFile, true).confirmOverwrite);
    EXPECT_EQ(logic->fileDialog(FileDialogKind::Report, true).startFolder, dir.path() + "/reports");
}

// Follows the mode from a cancelled dialog through a good file, one with a wrong heading and one
// that does not exist, to its end. The report's heading has no spaces around the slash in this
// mode, unlike the one for two directories.
TEST_F(MainWindowLogicTest, DataFileModeComparesItsRecordsWithPaneB) {
    put("b/x.txt", "22");
    dir.mkdir("b/sub");
    put("b/sub/y.txt", "333");
    // x.txt is recorded with size 1 and is 2 bytes in b, so it differs; sub/y.txt is 3 bytes in
    // both. Hence "1 / 2".
    const std::string good =
        dir.write("good.dat",
                  "// quorvane data\r\nx.txt\r\n2002/01/29 09:05:08\r\n1\r\n\r\n\r\n"
                  "sub/y.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n");
    // The heading differs from the right one by its capital Q alone, which is enough to refuse the
    // file.
    const std::string wrong = dir.write("wrong.dat", "// Quorvane data\r\n");
    mainView.shown.fileAnswers = {"", good};
    logic->run(Command::OpenDataFile);  // cancelled
    EXPECT_FALSE(logic->dataFileMode());
    logic->run(Command::OpenDataFile);
    ASSERT_TRUE(logic->dataFileMode());
    // Two records of five lines; the file's heading is not among them.
    EXPECT_EQ(logic->dataFileLines().size(), 10u);
    EXPECT_TRUE(logic->enabled(Command::CloseDataFile));
    compare();
    // A record that names a subfolder's file, as the command line's "save -r"
    // writes it, is found beneath B.
    EXPECT_EQ(lines(), (std::vector<std::string>{"x.txt", "size a: 1", "     b: 2", "",
                                                 "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));

    mainView.shown.fileAnswers = {wrong};
    logic->run(Command::OpenDataFile);
    EXPECT_EQ(mainView.shown.messages, std::vector<std::string>{"quorvaneのﾃﾞｰﾀﾌｧｲﾙでない"});
    // A refused file does not bring the directory mode back: the mode stays and its list is
    // emptied, so the records of the file before are not taken for those of the new one.
    EXPECT_TRUE(logic->dataFileMode());
    EXPECT_TRUE(logic->dataFileLines().empty());

    mainView.shown.fileAnswers = {dir.path() + "/missing.dat"};
    logic->run(Command::OpenDataFile);
    // A file that cannot be opened is told as an error, one with the wrong heading as a message;
    // the view keeps the two apart.
    ASSERT_EQ(mainView.shown.errors.size(), 1u);
    EXPECT_EQ(mainView.shown.errors[0].rfind("ファイル ", 0), 0u);

    logic->run(Command::CloseDataFile);
    EXPECT_FALSE(logic->dataFileMode());
    EXPECT_FALSE(logic->enabled(Command::CloseDataFile));
}

// The "sha256" in the heading adds a sixth line, the hash, to each record. With size and time
// equal, the hash is the one thing left to tell "abd" from the recorded "abc".
TEST_F(MainWindowLogicTest, ADataFileThatRecordsHashesComparesTheContentsToo) {
    // The same size, time and versions, one byte changed since the record.
    put("b/x.txt", "abd");
    put("b/y.txt", "abc");
    const std::string abc = quorvane::test::kSha256OfAbc;
    const std::string hashed = dir.write(
        "hashed.dat", "// quorvane data sha256\r\nx.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n" +
                          abc + "\r\ny.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n" + abc + "\r\n");
    mainView.shown.fileAnswers = {hashed};
    logic->run(Command::OpenDataFile);
    ASSERT_TRUE(logic->dataFileMode());
    // Two records of six lines.
    EXPECT_EQ(logic->dataFileLines().size(), 12u);  // shown as the file holds them
    compare();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"x.txt", "hash a: " + abc,
                                        "     b: " + std::string(quorvane::test::kSha256OfAbd), "",
                                        "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));

    // A hash that is no hash is an error, and nothing is compared.
    mainView.shown.fileAnswers = {dir.write("bad.dat",
                                            "// quorvane data sha256\r\nx.txt\r\n"
                                            "2002/01/29 09:05:08\r\n3\r\n\r\n\r\nabc\r\n")};
    logic->run(Command::OpenDataFile);
    // The error names the record, counted from 1, whose hash line "abc" is too short to be a
    // SHA-256.
    ASSERT_EQ(mainView.shown.errors.size(), 1u);
    EXPECT_NE(mainView.shown.errors[0].find("ﾃﾞｰﾀﾌｧｲﾙの 1 番目の記録が正しくありません"),
              std::string::npos);
    EXPECT_TRUE(logic->dataFileLines().empty());
}

// The last part reads a file in code page 932, the encoding of Japanese Windows, and expects its
// names in UTF-8. Two records of five lines come out, with no message about the file's kind.
TEST_F(MainWindowLogicTest, AnEmptyDataFileIsAnEmptyRecordAndOneFromJapaneseWindowsIsRead) {
    // Unlike the command-line tool, the window opens a file cut to nothing
    // as the record of no file, which its list then shows.
    for (const std::string& bytes : {std::string(), std::string(4096, '\0')}) {
        mainView.shown.fileAnswers = {dir.write("cut.dat", bytes)};
        logic->run(Command::OpenDataFile);
        EXPECT_TRUE(mainView.shown.messages.empty());
        EXPECT_TRUE(logic->dataFileMode());
        EXPECT_TRUE(logic->dataFileLines().empty());
    }
    mainView.shown.fileAnswers = {test::Fixture("datafile/cp932.dat")};
    logic->run(Command::OpenDataFile);
    EXPECT_EQ(logic->dataFileLines().toVector(),
              (std::vector<std::string>{"ﾃｽﾄ.TXT", "2002/01/29 09:05:08", "3", "", "", "設定.ini",
                                        "2002/01/29 09:05:08", "5", "", ""}));
}

// b/x.txt has no record to match, so no name is found on both sides and the counts are "0 / 0",
// not an error.
TEST_F(MainWindowLogicTest, AnEmptyOrZeroedDataFileIsTheRecordOfNoFile) {
    put("b/x.txt", "1");
    for (const std::string& bytes : {std::string(), std::string(4096, '\0')}) {
        mainView.shown.fileAnswers = {dir.write("empty.dat", bytes)};
        logic->run(Command::OpenDataFile);
        EXPECT_TRUE(logic->dataFileMode());
        EXPECT_TRUE(logic->dataFileLines().empty());
        compare();
        EXPECT_EQ(lines(), (std::vector<std::string>{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
        // Leaves the mode so that the second turn has to enter it again from directory mode.
        logic->run(Command::CloseDataFile);
    }
    EXPECT_TRUE(mainView.shown.messages.empty());
    EXPECT_TRUE(mainView.shown.errors.empty());
}

// The list of directories runs from the root at depth 0 down to the pane's own directory and then
// its subfolders one level deeper. The line before the current one is therefore the parent, which
// the test uses to go back up.
TEST_F(MainWindowLogicTest, ThePanesListTheirDirectoryAndFollowTheCommands) {
    put("a/two.txt", "2");
    put("a/one.txt", "1");
    dir.mkdir("a/sub");
    // The files were put there after the pane had listed its directory, so it has to read it
    // again.
    logic->rereadPane(Side::A);
    const Pane& paneA = logic->pane(Side::A);
    EXPECT_EQ(paneA.fileNames(), (std::vector<std::string>{"one.txt", "two.txt"}));
    const auto& linesA = paneA.directoryLines();
    // The root, a itself and sub make three at least; the asserts guard the indexing below.
    ASSERT_GE(linesA.size(), 3u);
    EXPECT_EQ(linesA[paneA.currentLine()].path, a);
    EXPECT_EQ(linesA.back().text, "sub");
    EXPECT_EQ(linesA.back().depth, linesA[paneA.currentLine()].depth + 1);
    EXPECT_EQ(linesA.front().depth, 0);

    logic->openDirectoryLine(Side::A, linesA.size() - 1);
    EXPECT_EQ(paneA.directory(), JoinPath(a, "sub"));
    EXPECT_TRUE(paneA.fileNames().empty());
    logic->run(Command::CopyPaneAToB);
    EXPECT_EQ(logic->pane(Side::B).directory(), JoinPath(a, "sub"));
    logic->run(Command::CopyPaneBToA);  // the same directory: nothing is read again
    logic->openDirectoryLine(Side::A, paneA.currentLine() - 1);
    EXPECT_EQ(paneA.directory(), a);

    // Index 0 is one.txt: the files are listed by name, though two.txt was made first.
    logic->chooseFile(Side::A, 0);
    ASSERT_EQ(mainView.shown.messages.size(), 1u);
    EXPECT_EQ(mainView.shown.messages[0].rfind("ﾌｧｲﾙ名:\tone.txt\n", 0), 0u);

    // Items dropped anywhere move pane B to the first one's folder.
    logic->dropFiles({JoinPath(a, "one.txt"), JoinPath(b, "ignored.txt")});
    EXPECT_EQ(logic->pane(Side::B).directory(), a);
    logic->dropFiles({JoinPath(a, "sub")});  // a folder: its parent
    EXPECT_EQ(logic->pane(Side::B).directory(), a);
    EXPECT_EQ(paneA.directory(), a);

    logic->enterDirectory(Side::A, "");  // an empty path changes nothing
    EXPECT_EQ(paneA.directory(), a);
    // A caller that gives a path gets the exception and the pane stays. Opening a line of the list
    // shows the error in the view instead, as the next test checks.
    EXPECT_THROW(logic->enterDirectory(Side::A, JoinPath(a, "missing")), DirectoryError);
    EXPECT_EQ(paneA.directory(), a);
}

// duringWait runs while the view waits for a folder's reading, which lets the test press Esc, send
// commands and close the window at just that moment. Whatever cuts the reading short, the pane
// must keep its old directory and files.
TEST_F(MainWindowLogicTest, AFolderIsReadWhileTheViewWaitsAndEscLeavesThePaneWhereItWas) {
    put("a/one.txt", "1");
    dir.mkdir("a/sub");
    put("a/sub/inner.txt", "2");
    const Pane& paneA = logic->pane(Side::A);
    const std::size_t waits = static_cast<std::size_t>(mainView.waits);
    logic->enterDirectory(Side::A, JoinPath(a, "sub"));
    EXPECT_EQ(static_cast<std::size_t>(mainView.waits), waits + 1);
    EXPECT_EQ(paneA.fileNames(), std::vector<std::string>{"inner.txt"});

    // While it reads, every command waits but Exit.
    mainView.duringWait = [&] {
        EXPECT_TRUE(logic->reading());
        EXPECT_FALSE(logic->enabled(Command::Compare));
        EXPECT_FALSE(logic->enabled(Command::Refresh));
        EXPECT_TRUE(logic->enabled(Command::Exit));
        // Must have no effect while pane A is being read; below, pane B is still at b.
        logic->openDirectoryLine(Side::B, 0);
        logic->cancel();  // Esc
    };
    // Cleared so that the checks for no events below speak of the stopped reading and the stopped
    // refresh alone.
    mainView.events.clear();
    logic->openDirectoryLine(Side::A, paneA.currentLine() - 1);
    EXPECT_FALSE(logic->reading());
    EXPECT_EQ(paneA.directory(), JoinPath(a, "sub"));
    EXPECT_EQ(logic->pane(Side::B).directory(), b);
    EXPECT_TRUE(mainView.events.empty());
    EXPECT_TRUE(mainView.shown.errors.empty());
    // A refresh stopped in pane A reads nothing more and keeps the report.
    logic->run(Command::Refresh);
    EXPECT_TRUE(mainView.events.empty());

    // Closing the window stops the reading, and the window closes after it.
    mainView.duringWait = [&] { EXPECT_FALSE(logic->closeRequested()); };
    // closeRequested() answers false as it does during a comparison, and the logic asks the view
    // to close after the reading has ended.
    logic->enterDirectory(Side::A, a);
    EXPECT_EQ(paneA.directory(), JoinPath(a, "sub"));
    EXPECT_EQ(mainView.events, (std::vector<std::string>{"closeWindow", "closed"}));

    // A folder that cannot be read shows its error, the pane where it was.
    mainView.duringWait = nullptr;
    // Stands in for the real reading: an empty result with the error set is how a reader reports
    // failure.
    logic->setFolderReader([](const std::string&, SystemError& error, const auto&) {
        error = SystemError(5);
        return std::optional<PaneContents>();
    });
    EXPECT_THROW(logic->enterDirectory(Side::A, a), DirectoryError);
    logic->openDirectoryLine(Side::A, paneA.currentLine() - 1);
    // One error from two failed tries: enterDirectory() threw its error to the caller, and
    // openDirectoryLine() showed its own.
    EXPECT_EQ(mainView.shown.errors.size(), 1u);
    EXPECT_EQ(paneA.directory(), JoinPath(a, "sub"));
}

// Choosing a drive in the box without entering it must not last: syncDriveBoxes() sets the box
// back to the drive of the pane's directory, which has not moved.
TEST_F(MainWindowLogicTest, TheDriveBoxesShowTheirPanesDrive) {
    const Pane& pane = logic->pane(Side::A);
    ASSERT_FALSE(pane.drives().empty());
    ASSERT_LT(pane.shownDrive(), pane.drives().size());
    EXPECT_EQ(pane.drives()[pane.shownDrive()], pane.driveOf(a));
    // Picks the last drive if the first is shown, else the first. With a single drive both are
    // index 0 and the test still holds.
    const std::size_t other = pane.shownDrive() == 0 ? pane.drives().size() - 1 : 0;
    logic->showDrive(Side::A, other);
    logic->syncDriveBoxes();
    EXPECT_EQ(pane.drives()[pane.shownDrive()], pane.driveOf(a));
    EXPECT_EQ(pane.directory(), a);
}

#ifndef _WIN32
// Uses a Pane alone, without the logic or a view. With "/" among the drives, the box has an entry
// to show for the root directory.
TEST(PaneDrivesTest, TheRootIsAlwaysADrive) {
    const auto drives = PaneDrives();
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    Pane pane(drives);
    pane.enter("/");
    EXPECT_EQ(pane.drives()[pane.shownDrive()], "/");
}
#endif

// new.txt is made after the comparison, so it can appear in pane A only if Refresh reads the
// directory again.
TEST_F(MainWindowLogicTest, RefreshReadsThePanesAgainAndEmptiesTheReport) {
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    compare();
    put("a/new.txt", "1");
    logic->run(Command::Refresh);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(logic->pane(Side::A).fileNames(), (std::vector<std::string>{"new.txt", "x.txt"}));
    EXPECT_TRUE(mainView.shown.errors.empty());
}

// Five commands leave six events, because Exit with nothing running brings both closeWindow and
// closed. The last six are compared, so events from the start of the window do not matter.
TEST_F(MainWindowLogicTest, TheMenusOtherCommandsGoToTheView) {
    logic->run(Command::ShowHelpTopics);
    logic->run(Command::ShowAbout);
    logic->run(Command::SaveDirectoryRecord);
    logic->run(Command::OpenHomepage);
    logic->run(Command::Exit);
    const std::vector<std::string> expected = {
        "help quorvane.HLP", "aboutBox", "recordDialog", "web https://quorvane.example.org/",
        "closeWindow",       "closed"};
    EXPECT_EQ(std::vector<std::string>(mainView.events.end() - 6, mainView.events.end()), expected);
}

}  // namespace
