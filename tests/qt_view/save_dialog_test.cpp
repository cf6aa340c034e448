/*
 * Drives the dialog that records a folder's files in a data file, through its buttons, menu
 * actions and shortcuts, and checks the marks, the messages and the file written. Each test starts
 * with a folder of three files, a main window whose first pane is in that folder, and the dialog
 * shown over that window's logic. Message and file dialogs are replaced by recorders: a test
 * queues file names in shown.fileAnswers before the click that asks for one, and reads what was
 * shown afterwards. Marks are set and compared as text, one character for each file in list order.
 */
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "datafile/data_file_reader.h"
#include "qt_view/check_list_box.h"
#include "qt_view/directory_record_dialog.h"
#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/main_window.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

class SaveDialogTest : public test::WindowTestBase {
    Q_OBJECT

  private:
    // Made with form as its parent, so nothing here deletes it: it goes when tearDownBase deletes
    // the form.
    DirectoryRecordDialog* dialog = nullptr;
    std::string a;

    CheckListBox* list() { return dialog->findChild<CheckListBox*>("CheckListBox1"); }
    QString marks() {
        QString s;
        for (int i = 0; i < list()->count(); ++i)
            s += list()->checked(i) ? QLatin1Char('x') : QLatin1Char('-');
        return s;
    }
    // The pattern needs at least one character for each file in the list. An x checks the file and
    // anything else unchecks it, so "x-x" leaves only the middle one of three unchecked.
    void setMarks(const QString& pattern) {
        for (int i = 0; i < list()->count(); ++i)
            list()->setChecked(i, pattern[i] == QLatin1Char('x'));
    }
    // Clearing first makes the index the only selection, and -1 leaves nothing selected. The marks
    // are not touched.
    void select(int index) {
        list()->clearSelection();
        if (index >= 0) list()->item(index)->setSelected(true);
    }
    void click(const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Looks among the dialog's own actions; those of the main window, such as N4, have to be
    // looked up from form.
    void trigger(const char* action) { dialog->findChild<QAction*>(action)->trigger(); }
    std::string putA(const std::string& name, const std::string& bytes) {
        return put("a/" + name, bytes);
    }

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    // The tests count on these files in this order: a.txt with 1 byte, b.dll, and c.txt with 3
    // bytes. The folder is filled before the window enters it, since a file added later needs a
    // refresh to appear in the list.
    void init() {
        setUpBase();
        a = dir->mkdir("a");
        putA("a.txt", "1");
        const std::string dll = test::CopyFixture("pe/fallback.dll", a + "/b.dll");
        // Set after the copy, because writing the file would change its time again. It is the same
        // moment that put gives the two text files.
        test::SetLocalLastWrite(dll, 2002, 1, 29, 9, 5, 8);
        putA("c.txt", "333");
        makeMainWindow(a);
        dialog = new DirectoryRecordDialog(form->logic(), form);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    void cleanup() { tearDownBase(); }

    void opensWithEveryFileCheckedAndNoneSelected() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を保存"));
        QCOMPARE(list()->count(), 3);
        QCOMPARE(list()->item(1)->text(), QStringLiteral("b.dll"));
        QCOMPARE(marks(), QStringLiteral("xxx"));
        QCOMPARE(list()->selectedIndex(), -1);
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("3 files"));
        // QFont::family gives the name asked for, not the font that substitution puts in its
        // place, so this holds on a machine without that font.
        QCOMPARE(list()->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QVERIFY(dialog->findChild<QWidget*>("ListBox2")->isHidden());
    }

    // Each row gives the marks before, the selected index or -1 for none, the action to trigger
    // and the marks expected after it.
    void theCheckCommandsWithAndWithoutASelection_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");
        QTest::newRow("select all") << "-x-" << -1 << "SelectAll1"
                                    << "xxx";
        QTest::newRow("invert") << "x--" << 1 << "X1"
                                << "-xx";
        QTest::newRow("clear all") << "x-x" << 0 << "C1"
                                   << "---";
        // B1 checks from the first file to the selected one and B2 from the selected one to the
        // last, the selected file included in both: with index 1 of three, "xx-" and "-xx".
        // Without a selection neither changes a mark.
        QTest::newRow("up to the selected") << "---" << 1 << "B1"
                                            << "xx-";
        QTest::newRow("up to the first") << "---" << 0 << "B1"
                                         << "x--";
        QTest::newRow("up to nothing") << "--x" << -1 << "B1"
                                       << "--x";
        QTest::newRow("from the selected") << "---" << 1 << "B2"
                                           << "-xx";
        QTest::newRow("from the last") << "---" << 2 << "B2"
                                       << "--x";
        QTest::newRow("from nothing") << "x--" << -1 << "B2"
                                      << "x--";
        // B1 only adds marks: the third file lies outside the range and stays checked.
        QTest::newRow("earlier marks stay") << "--x" << 0 << "B1"
                                            << "x-x";
    }
    void theCheckCommandsWithAndWithoutASelection() {
        QFETCH(QString, before);
        QFETCH(int, selected);
        QFETCH(QString, command);
        QFETCH(QString, after);
        setMarks(before);
        select(selected);
        trigger(command.toLatin1().constData());
        QCOMPARE(marks(), after);
        // None of the commands may move or drop the selection.
        QCOMPARE(list()->selectedIndex(), selected);
    }

    // Alt+S names both the menu 選択(&S) and the button 保存(&S): as on
    // Windows, the button takes it; Alt+N and Alt+I press theirs too.
    void altAndAButtonsMnemonicPressesTheButtonBeforeTheMenu() {
        // The keys are sent to the list, so the mnemonics have to work while the focus is on a
        // control other than the buttons.
        list()->setFocus();
        const std::string saved = dir->path() + "/alt-s.dat";
        shown.fileAnswers = {QString::fromStdString(saved)};
        QTest::keyClick(list(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(shown.fileDialogs.size(), 1u);
        QVERIFY(QFileInfo::exists(QString::fromStdString(saved)));
        QVERIFY(QApplication::activePopupWidget() == nullptr);  // no menu dropped down
        QTest::keyClick(list(), Qt::Key_N, Qt::AltModifier);
        // The only message so far, so the save before it succeeded without one.
        QCOMPARE(shown.messages, QStringList{QStringLiteral("3 個選択")});
        QTest::keyClick(list(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(shown.messages.last(), QStringLiteral("ﾌｧｲﾙを選択してください"));
        QVERIFY(dialog->isVisible());
    }

    // Each shortcut has to change the marks left by the one before: invert turns the opening "xxx"
    // into "---", select all fills it and clear all empties it. A dead shortcut cannot pass
    // unseen.
    void theShortcutsReachTheCommandsFromTheList() {
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(marks(), QStringLiteral("---"));
        QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(marks(), QStringLiteral("xxx"));
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(marks(), QStringLiteral("---"));
    }

    // Two files are marked and one other file is selected, so counting the selection would give 1
    // and not 2.
    void theCountMessageCountsSetMarks() {
        setMarks("x-x");
        select(1);
        click("Button3");
        QCOMPARE(shown.messages, QStringList{"2 個選択"});
    }

    void saveWithNothingCheckedSaysSoWithoutAFileDialog() {
        trigger("C1");
        click("Button1");
        QCOMPARE(shown.messages, QStringList{"ﾁｪｯｸされたﾌｧｲﾙがありません"});
        QVERIFY(shown.fileDialogs.empty());
    }

    void aSaveThatCannotBeWrittenSaysCannotSaveAndTheDialogStays() {
        setMarks("x-x");
        select(2);
        // /proc takes no new files, not even from root, so the write fails whoever runs the test.
        shown.fileAnswers = {QStringLiteral("/proc/quorvane.dat")};
        click("Button1");
        QCOMPARE(shown.messages, QStringList{"cannot save!"});
        QVERIFY(dialog->isVisible());
        QCOMPARE(marks(), QStringLiteral("x-x"));
        QCOMPARE(list()->selectedIndex(), 2);
        QCOMPARE(shown.fileDialogs.front().defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(shown.fileDialogs.front().filter, QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"));
        QVERIFY(shown.fileDialogs.front().confirmOverwrite);
    }

    void twoSavesInOneShowingWriteTwoDifferentFiles() {
        const std::string first = dir->path() + "/first.dat";
        const std::string second = dir->path() + "/second.dat";
        // The answers are used in order, one for each save.
        shown.fileAnswers = {QString::fromStdString(first), QString::fromStdString(second)};
        click("Button1");
        setMarks("--x");
        click("Button1");
        QVERIFY(shown.messages.isEmpty());
        // Five lines for each file, so three checked files make 15. The second save has one file
        // checked and gives the single entry of five lines below.
        QCOMPARE(ReadDataFile(first).entryLines.size(), 15u);
        QCOMPARE(ReadDataFile(second).entryLines.toVector(),
                 (std::vector<std::string>{"c.txt", "2002/01/29 09:05:08", "3", "", ""}));
        QCOMPARE(marks(), QStringLiteral("--x"));
    }

    // The file chosen to save to is itself the one being recorded. Its size of 3 and its time of
    // 2002 must be read before the file is opened for writing, or the entry would describe the new
    // data file.
    void aSaveOverACheckedFileRecordsItAsItWasBefore() {
        setMarks("--x");
        shown.fileAnswers = {QString::fromStdString(a + "/c.txt")};
        click("Button1");
        QCOMPARE(ReadDataFile(a + "/c.txt").entryLines.toVector(),
                 (std::vector<std::string>{"c.txt", "2002/01/29 09:05:08", "3", "", ""}));
    }

    void informationNeedsASelectionAndReadsTheFirstTranslationOnly() {
        // All three files are checked at this point but none is selected, so the marks alone do
        // not satisfy the command.
        click("Button4");
        QCOMPARE(shown.messages, QStringList{"ﾌｧｲﾙを選択してください"});
        setMarks("---");  // the selection counts, not the marks
        select(1);
        click("Button4");
        QCOMPARE(shown.messages.size(), 2);
        const QString info = shown.messages.back();
        QVERIFY(info.startsWith(QStringLiteral("ﾌｧｲﾙ名:\tb.dll\n")));
        QVERIFY(info.contains(
            QStringLiteral("\nﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t\n")));  // only a fall-back table holds it
        QVERIFY(info.endsWith(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ:\t4608 bytes")));
    }

    void informationOnAVanishedFileShowsTheErrorBox() {
        select(0);
        // Removed behind the dialog's back: the list still holds the name and the selection, and
        // the failure appears only when the file's details are read. It must reach the error box
        // and not the plain messages.
        std::filesystem::remove(a + "/a.txt");
        click("Button4");
        QCOMPARE(shown.errors, QStringList{"日付に変換できない値が渡されました."});
        QVERIFY(dialog->isVisible());
    }

    void escapeClosesAndAShowingStartsAfresh() {
        // Cleared so that the full marks after the second showing cannot be left over from the
        // first.
        setMarks("---");
        QTest::keyClick(list(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        putA("d.txt", "4");
        form->findChild<QAction*>("N4")->trigger();  // refresh brings the new file in
        // The same dialog object is shown again, so the marks and the count must be renewed
        // without a new dialog being made.
        dialog->show();
        QCOMPARE(marks(), QStringLiteral("xxxx"));
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("4 files"));
    }

    void anEmptyDirectoryGivesZeroFiles() {
        // Hidden while the pane changes folder, so the next showing has to pick up the empty list.
        dialog->hide();
        form->findChild<FileListBox*>("FileListBox1")->ApplyFilePath(dir->mkdir("empty"));
        dialog->show();
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("0 files"));
        // Each button must answer with its message although there are no files; the messages are
        // compared in the order of these clicks.
        click("Button3");
        click("Button1");
        click("Button4");
        QCOMPARE(shown.messages,
                 (QStringList{"0 個選択", "ﾁｪｯｸされたﾌｧｲﾙがありません", "ﾌｧｲﾙを選択してください"}));
    }
};

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
