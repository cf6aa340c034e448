/*
 * Tests the logic of the directory record dialog without a window: fake views stand in for the
 * screen and keep the messages, errors and file dialogs shown to them. Each test starts from three
 * listed files, all checked, changes the marks or the selection, runs a RecordCommand and reads
 * back the marks, the view or the saved data file. The record works on the main logic's pane A, so
 * that logic has to be started before the record is made, and listFiles has to run before marks
 * mean anything.
 */
#include "window/directory_record_logic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_file_reader.h"
#include "fake_views.h"
#include "logic_test_base.h"
#include "test_support.h"
#include "window/main_window_logic.h"

using namespace quorvane;
using namespace quorvane::window;

namespace {

class DirectoryRecordLogicTest : public test::LogicTestBase {
  protected:
    // Declared before record, which is given a reference to it, so that it is destroyed after it.
    test::FakeRecordView view;
    std::unique_ptr<DirectoryRecordLogic> record;

    void SetUp() override {
        put("a/a.txt", "1");
        dir.copyDated("pe/fallback.dll", "a/b.dll");
        put("a/c.txt", "333");
        startLogic("a");
        record = std::make_unique<DirectoryRecordLogic>(*logic, view);
        // Fills the names and tells the view once, which is the single list change the first test
        // counts.
        record->listFiles();
    }

    // One character a file in list order: "x-x" means a.txt and c.txt are checked and b.dll is
    // not.
    std::string marks() const {
        std::string s;
        for (std::size_t i = 0; i < record->names().size(); ++i)
            s += record->checked(i) ? 'x' : '-';
        return s;
    }
    void setMarks(const std::string& pattern) {
        // Sets as many marks as the pattern is long, so a pattern must not be longer than the
        // list. A character other than x takes the mark away.
        for (std::size_t i = 0; i < pattern.size(); ++i) record->setChecked(i, pattern[i] == 'x');
    }
};

TEST_F(DirectoryRecordLogicTest, ListsPaneAsFilesEveryOneCheckedAndNoneSelected) {
    EXPECT_EQ(record->names(), (std::vector<std::string>{"a.txt", "b.dll", "c.txt"}));
    EXPECT_EQ(marks(), "xxx");
    EXPECT_EQ(record->selected(), -1);
    EXPECT_EQ(record->fileCountText(), "3 files");
    EXPECT_EQ(view.listChanges, 1);
}

// One command on three files: the marks before and after in the form of marks(), and the selected
// row, -1 for none.
struct CheckCase {
    const char* name;
    const char* before;
    int selected;
    RecordCommand command;
    const char* after;
};

class CheckCommandTest : public DirectoryRecordLogicTest,
                         public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCommandTest, SetsTheMarksAndLeavesTheSelection) {
    const CheckCase& c = GetParam();
    setMarks(c.before);
    record->select(c.selected);
    record->run(c.command);
    EXPECT_EQ(marks(), c.after);
    EXPECT_EQ(record->selected(), c.selected);
}

// "Up to" and "from" include the selected row: row 1 of "---" gives "xx-" one way and "-xx" the
// other. They only add marks, so "--x" with row 0 becomes "x-x", and without a selection nothing
// changes. The lambda makes the name part of the test's name, so names must be unique and of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCommandTest,
    ::testing::Values(
        CheckCase{"all", "-x-", -1, RecordCommand::CheckAll, "xxx"},
        CheckCase{"invert", "x--", 1, RecordCommand::InvertChecks, "-xx"},
        CheckCase{"none", "x-x", 0, RecordCommand::UncheckAll, "---"},
        CheckCase{"up_to_the_selected", "---", 1, RecordCommand::CheckUpToSelected, "xx-"},
        CheckCase{"up_to_the_first", "---", 0, RecordCommand::CheckUpToSelected, "x--"},
        CheckCase{"up_to_nothing", "--x", -1, RecordCommand::CheckUpToSelected, "--x"},
        CheckCase{"from_the_selected", "---", 1, RecordCommand::CheckFromSelected, "-xx"},
        CheckCase{"from_the_last", "---", 2, RecordCommand::CheckFromSelected, "--x"},
        CheckCase{"from_nothing", "x--", -1, RecordCommand::CheckFromSelected, "x--"},
        CheckCase{"earlier_marks_stay", "--x", 0, RecordCommand::CheckUpToSelected, "x-x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectoryRecordLogicTest, CountsSetMarksAndAsksForASelectionBeforeInformation) {
    setMarks("x-x");
    record->select(1);
    record->run(RecordCommand::Count);
    record->select(-1);
    record->run(RecordCommand::Information);
    record->select(1);
    setMarks("---");  // the selection counts, not the marks
    record->run(RecordCommand::Information);
    // Has to stop the test on failure, as the lines below index the messages.
    ASSERT_EQ(view.shown.messages.size(), 3u);
    EXPECT_EQ(view.shown.messages[0], "2 個選択");
    EXPECT_EQ(view.shown.messages[1], "ﾌｧｲﾙを選択してください");
    EXPECT_EQ(view.shown.messages[2].rfind("ﾌｧｲﾙ名:\tb.dll\n", 0), 0u);
    // Only a fall-back translation holds the file version: the first one is read.
    EXPECT_NE(view.shown.messages[2].find("\nﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t\n"), std::string::npos);
    // The boxes belong to the record's view; the main window's view must not get them.
    EXPECT_TRUE(mainView.shown.messages.empty());
}

TEST_F(DirectoryRecordLogicTest, SavesTheCheckedFilesOrSaysWhyNot) {
    record->run(RecordCommand::UncheckAll);
    record->run(RecordCommand::Save);
    EXPECT_EQ(view.shown.messages, std::vector<std::string>{"ﾁｪｯｸされたﾌｧｲﾙがありません"});
    // The refusal comes before a file is asked for.
    EXPECT_TRUE(view.shown.fileDialogs.empty());

    setMarks("--x");
    const std::string saved = dir.mkdir("records") + "/saved.dat";
    // The first answer can be written, the second names a folder that does not exist; the two
    // saves below take them in this order.
    view.shown.fileAnswers = {saved, dir.path() + "/missing/x.dat"};
    record->run(RecordCommand::Save);
    // The data file's open dialog now starts where it was saved.
    EXPECT_EQ(logic->fileDialog(FileDialogKind::DataFile, false).startFolder,
              dir.path() + "/records");
    // One record is five lines. The size line is "3" for the text "333", and only the checked file
    // is in the file.
    EXPECT_EQ(ReadDataFile(saved).entryLines.toVector(),
              (std::vector<std::string>{"c.txt", "2002/01/29 09:05:08", "3", "", ""}));
    const FileDialogSetup& dialog = view.shown.fileDialogs.front();
    EXPECT_TRUE(dialog.save);
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_EQ(dialog.defaultExtension, "dat");
    EXPECT_EQ(dialog.filterName, "Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)");
    record->run(RecordCommand::Save);
    EXPECT_EQ(view.shown.messages.back(), "cannot save!");
    // A save that failed leaves the marks for another try.
    EXPECT_EQ(marks(), "--x");
}

#ifndef _WIN32
// Takes away the permission to read c.txt and expects the save to go through all the same, with
// one error shown.
TEST_F(DirectoryRecordLogicTest, AFileThatCouldNotBeReadIsToldAfterTheSave) {
    std::filesystem::permissions(dir.path() + "/a/c.txt", std::filesystem::perms::none);
    const std::string out = dir.mkdir("out");
    std::filesystem::permissions(out, std::filesystem::perms::all);  // nobody saves there
    test::OpenForEveryone(dir);
    const std::string saved = out + "/saved.dat";
    // Root reads files whatever their permissions say, so the save has to run without it. It uses
    // a record and view of its own, and only the text of the errors is brought out.
    const std::string seen = test::RunWithoutRoot([&] {
        test::FakeRecordView childView;
        DirectoryRecordLogic child(*logic, childView);
        child.listFiles();
        childView.shown.fileAnswers = {saved};
        child.run(RecordCommand::Save);
        std::string text;
        for (const auto& error : childView.shown.errors) text += error + "\n";
        return text;
    });
    EXPECT_EQ(seen, "ファイル " + logic->pane(Side::A).directory() + "/c.txt は開けません: " +
                        test::Reason(test::Failure::AccessDenied) + ".\n");
    const auto lines = ReadDataFile(saved).entryLines.toVector();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[12], "-1");  // recorded as it could be read
}
#endif

TEST_F(DirectoryRecordLogicTest, AVanishedFileShowsTheErrorBox) {
    record->select(0);
    // Removed after listFiles ran, so the name is still in the list and selected while the file is
    // gone.
    std::filesystem::remove(test::FsPath(dir.path() + "/a/a.txt"));
    record->run(RecordCommand::Information);
    EXPECT_EQ(view.shown.errors, std::vector<std::string>{"日付に変換できない値が渡されました."});
    // A save gathers every fact before it writes anything.
    view.shown.fileAnswers = {dir.path() + "/x.dat"};
    // All three files are still checked from SetUp, the vanished one among them, so this save adds
    // the second error and leaves no x.dat behind.
    record->run(RecordCommand::Save);
    EXPECT_EQ(view.shown.errors.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(test::FsPath(dir.path() + "/x.dat")));
}

}  // namespace
