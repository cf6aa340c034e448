// The report handed on, and a data file standing in for directory A, in the
// Win32 main window: copy and save give the command line's bytes, and the
// data file's records compare as the command line compares them.

#include <windows.h>

#include <cstring>

#include "cli_runner.h"
#include "core/report_text.h"
#include "main_window_fixture.h"

namespace quorvane::test {
namespace {

using window::Command;
using Control = window::MainWindowControl;

// Fixture for the report tests. The window under test and the helpers dir, put, compare, report
// and cliReport come from the base class; a test that wants an empty report simply does not call
// makeReport.
class ReportTest : public MainWindowTest {
  protected:
    // A report with wide version lines, kana and kanji, and a block per fact.
    void makeReport() {
        dir.copyDated("pe/winbuild.dll", "a/shellext.dll");
        dir.copyDated("pe/winbuild_v2.dll", "b/shellext.dll");
        put("a/ﾌｧｲﾙ情報.txt", "1");
        put("b/ﾌｧｲﾙ情報.txt", "1", 10);
        put("a/same.txt", "x");
        put("b/same.txt", "x");
        // The comparison comes last because the report has to cover the files put above.
        compare();
    }
};

TEST_F(ReportTest, CtrlCFromAnyControlCopiesTheCommandLinesReportByteForByte) {
    makeReport();
    // The expected text is taken from the command line over the same two directories, not stored,
    // so a change of format made on both sides keeps these tests passing.
    const std::string expected = cliReport({"compare", a, b});
    // Checked before any copying, so that a later mismatch points at the copy and not at the
    // report itself.
    ASSERT_EQ(ReportText(report()), expected);
    // A list of pane A, the result list and a button handle keys differently; the shortcut has to
    // reach the command from each of them.
    for (const Control focused :
         {Control::PaneAFiles, Control::ResultList, Control::CompareButton}) {
        // Without this the text copied in the round before would let a control pass that copies
        // nothing.
        ClearClipboard();
        SetFocus(control(focused));
        PressKey(control(focused), 'C', /*ctrl=*/true);
        // CR LF ends every line, the last one too.
        EXPECT_EQ(ClipboardText(), expected) << window::ControlOf(focused).name;
    }
}

// makeReport is not called, so the copy command runs with no report. The clipboard is filled by
// hand first, to show that the command does not empty it either.
TEST_F(ReportTest, CopyOfAnEmptyReportLeavesTheClipboardAlone) {
    ClearClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const wchar_t kept[] = L"kept";
    // The clipboard takes movable global memory only. sizeof kept counts the closing zero as well,
    // five characters for "kept", and CF_UNICODETEXT needs that zero to find the end.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof kept);
    std::memcpy(GlobalLock(memory), kept, sizeof kept);
    GlobalUnlock(memory);
    // From here the system owns the memory, so the test does not free it.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    run(Command::CopyReport);
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(ReportTest, SaveWritesTheCommandLinesBytesOrSaysCannotSave) {
    makeReport();
    const std::string saved = dir.path() + "/saved.TXT";
    // One answer for one dialog. Once it is used up, chooseFile returns nothing, which is a
    // cancel.
    dialogs->fileAnswers = {saved};
    PressKey(control(Control::ResultList), 'W', /*ctrl=*/true);
    ASSERT_EQ(dialogs->fileDialogs.size(), 1u);
    // This refers into a vector that grows with the next dialog, so it may be read only until the
    // second save below.
    const window::FileDialogSetup& dialog = dialogs->fileDialogs[0];
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.defaultExtension, "TXT");
    EXPECT_EQ(dialog.filterName, "ﾃｷｽﾄ文書 (*.txt)");
    EXPECT_EQ(dialog.filterPattern, "*.txt");
    EXPECT_FALSE(dialog.confirmOverwrite);
    EXPECT_EQ(ReadFile(saved), cliReport({"compare", a, b}));
    EXPECT_TRUE(dialogs->messages.empty());
    // The next dialog opens where the report went; a folder that is not there
    // gives "cannot save!".
    dialogs->fileAnswers = {dir.path() + "/missing/saved.TXT"};
    // The path's folder does not exist, so the dialog is answered but the write fails. That leaves
    // one message, and the dialog is still counted as the second.
    run(Command::SaveReport);
    ASSERT_EQ(dialogs->fileDialogs.size(), 2u);
    EXPECT_EQ(NativeForm(dialogs->fileDialogs[1].startFolder), NativeForm(dir.path()));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "cannot save!");
    // Cancelled: nothing happens.
    run(Command::SaveReport);
    // Both answers are used up by now, so this third dialog was cancelled; the one message is
    // still the "cannot save!" from before.
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

// The second type of the save dialog: the table, the command line's CSV byte
// for byte.
TEST_F(ReportTest, SaveAsCsvWritesTheCommandLinesTable) {
    makeReport();
    const std::string saved = dir.path() + "/saved.csv";
    dialogs->fileAnswers = {saved};
    // chooseFile hands back a path and no chosen type, so the ".csv" at its end is what asks for
    // the table.
    run(Command::SaveReport);
    ASSERT_EQ(dialogs->fileDialogs.size(), 1u);
    const window::FileDialogSetup& dialog = dialogs->fileDialogs[0];
    // The text type stands in the dialog's own filter fields; moreTypes holds just what is offered
    // besides it.
    ASSERT_EQ(dialog.moreTypes.size(), 1u);
    EXPECT_EQ(dialog.moreTypes[0].filterName, "CSV (ｶﾝﾏ区切り) (*.csv)");
    EXPECT_EQ(dialog.moreTypes[0].filterPattern, "*.csv");
    EXPECT_EQ(ReadFile(saved), cliReport({"compare", "--format", "csv", a, b}));
    // rfind with position 0 can match only at the start, so this asks whether the file begins with
    // the UTF-8 byte order mark and the first column's name. The escape \xBF ends before "name"
    // because n is no hex digit.
    EXPECT_EQ(ReadFile(saved).rfind("\xEF\xBB\xBFname,", 0), 0u);
    EXPECT_TRUE(dialogs->messages.empty());
}

// Fixture for the data file tests. It gives each test two small directories and a data file of
// directory A written by the command line, so the window reads what the other program mode wrote.
class DataFileModeTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        put("a/x.txt", "1");
        put("a/y.txt", "1");
        // x.txt is one byte in A and two in B, while y.txt holds the same text in both, so a
        // comparison has a differing pair and an equal one.
        put("b/x.txt", "22");
        put("b/y.txt", "1");
        dataFile = dir.path() + "/a.dat";
        // A fatal failure in SetUp keeps the test body from running, so no test works on a data
        // file that was not written.
        ASSERT_EQ(RunCli({"save", a, dataFile}).exit, 0);
    }
    // Both frames are asked, since one has to replace the other. False therefore also covers both
    // shown or both hidden, and a test that needs pane A back checks its controls as well.
    // IsWindowVisible looks at the parents too, so the main window has to be shown.
    bool dataFileMode() {
        return IsWindowVisible(control(Control::DataFileFrame)) &&
               !IsWindowVisible(control(Control::PaneAFrame));
    }
    std::string dataFile;
};

TEST_F(DataFileModeTest, OpeningADataFileShowsItsLinesInPlaceOfPaneAAndComparesThemWithB) {
    dialogs->fileAnswers = {dataFile};
    PressKey(control(Control::PaneAFiles), 'O', /*ctrl=*/true);
    ASSERT_EQ(dialogs->fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs->fileDialogs[0].save);
    EXPECT_EQ(dialogs->fileDialogs[0].defaultExtension, "dat");
    EXPECT_EQ(dialogs->fileDialogs[0].filterName, "Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)");
    ASSERT_TRUE(dataFileMode());
    for (const Control hidden :
         {Control::PaneADrive, Control::PaneADirectories, Control::PaneAFiles})
        EXPECT_FALSE(IsWindowVisible(control(hidden))) << window::ControlOf(hidden).name;
    for (const Control shown : {Control::DataFileLines, Control::CloseDataFileButton})
        EXPECT_TRUE(IsWindowVisible(control(shown))) << window::ControlOf(shown).name;
    EXPECT_EQ(WindowText(control(Control::DataFileFrame)), "&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ");
    // Five lines a record, as the file holds them after its header.
    const HWND lines = control(Control::DataFileLines);
    ASSERT_EQ(ListViewCount(lines), 10);
    EXPECT_EQ(ListViewLine(lines, 0), "x.txt");
    EXPECT_EQ(ListViewLine(lines, 5), "y.txt");

    PressKey(control(Control::DataFileLines), VK_F5);
    // F5 only starts the comparison. The loop has to run until the logic is done, and the Pump
    // after it handles what is still queued before the list is read.
    ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
    Pump();
    EXPECT_EQ(ReportText(report()), cliReport({"compare", "--data", dataFile, b}));
    EXPECT_EQ(ListViewCount(control(Control::ResultList)), static_cast<int>(report().size()));

    // Alt+A focuses the data file's lines; Alt+C leaves the mode, and pane A
    // is as it was.
    SetFocus(control(Control::ResultList));
    PressAltKey(control(Control::ResultList), 'A');
    EXPECT_EQ(GetFocus(), control(Control::DataFileLines));
    // GetFocus is where Alt+A has just put the keyboard, so leaving the mode is tried from the
    // data file's own list.
    PressAltKey(GetFocus(), 'C');
    EXPECT_FALSE(dataFileMode());
    EXPECT_TRUE(IsWindowVisible(control(Control::PaneAFiles)));
    EXPECT_EQ(ListViewCount(control(Control::DataFileLines)), 0);
    EXPECT_EQ(logic().pane(Side::A).directory(), a);
}

// Close (Alt+C, a click, Tab and Enter) leaves the mode as soon as a data
// file is open, before any comparison.
TEST_F(DataFileModeTest, CloseLeavesTheModeRightAfterADataFileOpened) {
    for (const char* way : {"Alt+C", "a click", "Tab and Space"}) {
        SCOPED_TRACE(way);
        dialogs->fileAnswers = {dataFile};
        // Each round opens the file again, because the round before ended with the mode closed.
        PressKey(control(Control::ResultList), 'O', /*ctrl=*/true);
        ASSERT_TRUE(dataFileMode());
        const HWND close = control(Control::CloseDataFileButton);
        EXPECT_TRUE(IsWindowEnabled(close));
        // Wrapped in std::string so that the characters are compared; two const char* would
        // compare as addresses.
        if (way == std::string("Alt+C")) {
            PressAltKey(control(Control::DataFileLines), 'C');
        } else if (way == std::string("a click")) {
            // The point is in the button's client area and has to lie inside it.
            Click(close, {10, 10});
        } else {
            SetFocus(control(Control::DataFileLines));
            PressKey(GetFocus(), VK_TAB);
            EXPECT_EQ(GetFocus(), close);
            // A button acts when Space is released, which PressKey sends too.
            PressKey(GetFocus(), VK_SPACE);
        }
        EXPECT_FALSE(dataFileMode());
        EXPECT_FALSE(IsWindowEnabled(close));
    }
}

// The data file's lines scroll over the widest of them as the list draws it,
// in the window's font, not the report's.
TEST_F(DataFileModeTest, TheLinesAreMeasuredInTheFontThatDrawsThem) {
    // W is among the widest letters, so forty of them are meant to outgrow the list; the assertion
    // on extent below makes sure of it.
    const std::string wide(40, 'W');
    put("a/" + wide + ".txt", "1");
    const std::string wideFile = dir.path() + "/wide.dat";
    ASSERT_EQ(RunCli({"save", a, wideFile, wide + ".txt"}).exit, 0);
    dialogs->fileAnswers = {wideFile};
    run(Command::OpenDataFile);
    ASSERT_TRUE(dataFileMode());
    const HWND lines = control(Control::DataFileLines);
    ASSERT_EQ(ListViewLine(lines, 0), wide + ".txt");
    // If both lists drew with the same face, a measurement in the wrong font would give the right
    // number and go unnoticed.
    EXPECT_NE(FontFace(lines), FontFace(control(Control::ResultList)));
    const int extent = TextWidth(lines, wide + ".txt") + 28;
    // A text that fits would prove little, as a column that merely fills the list could look
    // right.
    ASSERT_GT(extent, ClientSize(lines).cx);
    EXPECT_EQ(ListView_GetColumnWidth(lines, 0), extent);
}

// Every command, in either mode: afterwards each menu item and button is
// enabled exactly when the logic runs its command.
TEST_F(DataFileModeTest, AfterEveryCommandEachMenuItemAndButtonShowsWhetherItRuns) {
    // Gives the names of the items that disagree with the logic instead of a bool, so a failed
    // comparison with the empty list prints which ones they are.
    auto amiss = [&] {
        std::vector<std::string> wrong;
        for (const auto& item : window::MainMenu()) {
            if (item.kind != window::MenuItemKind::Command) continue;
            // A menu id is the base plus the command's number. By command, GetMenuState also
            // searches the submenus; for an id it does not find it returns all bits set, which
            // reads here as grayed.
            const UINT state =
                GetMenuState(GetMenu(main()),
                             static_cast<UINT>(win32_view::MainWindow::kCommandIdBase +
                                               static_cast<int>(item.command)),
                             MF_BYCOMMAND);
            if (((state & MF_GRAYED) == 0) != logic().enabled(item.command))
                wrong.emplace_back(item.name);
        }
        const std::pair<Control, Command> buttons[] = {
            {Control::CompareButton, Command::Compare},
            {Control::CloseDataFileButton, Command::CloseDataFile}};
        for (const auto& [button, command] : buttons)
            if ((IsWindowEnabled(control(button)) != FALSE) != logic().enabled(command))
                wrong.emplace_back(window::ControlOf(button).name);
        return wrong;
    };
    const std::vector<std::string> none;
    EXPECT_EQ(amiss(), none) << "at the start";
    // The first round runs with pane A shown, the second with the data file open; the switch is
    // made at the end of the first.
    for (const bool dataFileMode : {false, true}) {
        for (const auto& item : window::MainMenu()) {
            // Exit would take away the main window that the remaining rounds need.
            if (item.kind != window::MenuItemKind::Command || item.command == Command::Exit)
                continue;
            SCOPED_TRACE(std::string(item.name) + (dataFileMode ? " in data-file mode" : ""));
            // The modal windows close as soon as they show.
            if (item.command == Command::SaveDirectoryRecord)
                WhenLoopRuns([&] { SendMessageW(recordDialog->hwnd(), WM_CLOSE, 0, 0); });
            // The closing has to be queued before run, which does not return while the modal
            // window is up. The lambda looks the window up only when the timer fires, when it
            // exists.
            if (item.command == Command::ShowAbout)
                WhenLoopRuns([&] { SendMessageW(aboutBox->hwnd(), WM_CLOSE, 0, 0); });
            // Commands other than OpenDataFile that ask for a file get "", a cancel, and so write
            // nothing. Assigning the list also drops an answer the command before left unused.
            dialogs->fileAnswers = {item.command == Command::OpenDataFile ? dataFile : ""};
            run(item.command);
            ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
            Pump();
            // The loop variable hides the fixture's method of the same name, hence this->.
            EXPECT_EQ(this->dataFileMode(), dataFileMode || item.command == Command::OpenDataFile);
            EXPECT_EQ(amiss(), none);
            // Goes back to pane A, so that the commands after this one in the first round still
            // start outside the mode.
            if (!dataFileMode && item.command == Command::OpenDataFile) {
                run(Command::CloseDataFile);
                EXPECT_EQ(amiss(), none) << "after Close";
            }
        }
        if (!dataFileMode) {
            dialogs->fileAnswers = {dataFile};
            run(Command::OpenDataFile);
        }
    }
    run(Command::CloseDataFile);
    EXPECT_FALSE(dataFileMode());
    EXPECT_EQ(amiss(), none) << "after Close";
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(DataFileModeTest, AWrongHeaderSaysSoAndKeepsTheModeWithNoLines) {
    // The good file comes first, so that there are ten lines to lose when the second answer, the
    // wrong file, is opened.
    dialogs->fileAnswers = {dataFile, put("wrong.dat", "not a data file\r\n")};
    run(Command::OpenDataFile);
    ASSERT_TRUE(dataFileMode());
    run(Command::OpenDataFile);
    EXPECT_TRUE(dataFileMode());
    EXPECT_EQ(ListViewCount(control(Control::DataFileLines)), 0);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "quorvaneのﾃﾞｰﾀﾌｧｲﾙでない");
    // Cancelled: nothing changes.
    run(Command::OpenDataFile);
    // Both answers are used, so the third dialog was cancelled, and the message count stays at
    // one.
    EXPECT_TRUE(dataFileMode());
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

}  // namespace
}  // namespace quorvane::test
