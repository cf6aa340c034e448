/*
 * Drives the main window through its data file mode, in which records read from a .dat file stand
 * in for pane A's directory. init() makes new directories, data files and a window for each test.
 * The helpers act through menu actions and buttons found by object name, and results are read back
 * from the list models and from shown, which collects what the dialogs were given. The answer to a
 * file dialog has to be queued before the action that opens it. A typical path is to open a data
 * file, compare it with directory B and read ListBox1.
 */
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "qt_view/directory_record_dialog.h"
#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/main_window.h"
#include "window/layout.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

namespace {

// Takes the addresses that would go to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public slots:
    // An empty body is enough: a registered handler keeps QDesktopServices from starting a
    // browser, and this test needs no address back. It is called by its name, so it must stay a
    // slot taking one QUrl.
    void open(const QUrl&) {}
};

}  // namespace

class DataFileModeTest : public test::WindowTestBase {
    Q_OBJECT

  private:
    // a and b are the directories opened in panes A and B; the others are data files written by
    // init(). wrongFile differs from the expected header in one capital letter, and sixLines has
    // one line too many for a single record.
    std::string a, b, goodFile, otherFile, wrongFile, sixLines;

    // Reads through the model, so it works for each kind of item view. A name that no view has
    // makes findChild() return null and the call crash, so the names must match the object names
    // of the lists.
    QStringList items(const char* name) {
        QStringList texts;
        const QAbstractItemModel* model = form->findChild<QAbstractItemView*>(name)->model();
        for (int i = 0; i < model->rowCount(); ++i) texts << model->index(i, 0).data().toString();
        return texts;
    }
    // The two frames take turns, so exactly one may be hidden. qFatal ends the run when that is
    // broken, because QVERIFY returns without a value and cannot be used in a function returning
    // bool. isHidden() looks at the frame's own state, whether or not the window is on the screen.
    bool dataMode() {
        const bool on = !form->findChild<QGroupBox*>("GroupBox3")->isHidden();
        if (on == !form->findChild<QGroupBox*>("GroupBox1")->isHidden())
            qFatal("both frames in one state");
        return on;
    }
    // The answer is queued first because the dialog is asked for while trigger() runs. An empty
    // path stands for a cancelled dialog.
    void open(const std::string& path) {
        shown.fileAnswers.push_back(QString::fromStdString(path));
        form->findChild<QAction*>("AO1")->trigger();
    }
    void compare() { form->findChild<QAction*>("N1")->trigger(); }

    // What does not show as the logic offers it: each menu item and button
    // whose enabling differs from the logic's for its command.
    QStringList enablingShownAmiss() {
        QStringList amiss;
        for (const auto& item : window::MainMenu()) {
            if (item.kind != window::MenuItemKind::Command) continue;
            // The name is copied into a std::string because a pointer with a length need not end
            // in a zero byte. The temporary lives until the call is over, so c_str() stays valid
            // for it.
            auto* action = child<QAction>(form, std::string(item.name).c_str());
            if (action->isEnabled() != form->logic().enabled(item.command))
                amiss << QString::fromUtf8(item.name.data(), item.name.size());
        }
        // These buttons are not menu items, so their commands are paired by hand; a further button
        // with a command needs its own entry here to be checked.
        const std::pair<const char*, window::Command> buttons[] = {
            {"Button1", window::Command::Compare}, {"Button2", window::Command::CloseDataFile}};
        for (const auto& [name, command] : buttons)
            if (child<QPushButton>(form, name)->isEnabled() != form->logic().enabled(command))
                amiss << QLatin1String(name);
        return amiss;
    }

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    // Qt Test calls this before each test function. The directories and files have to exist before
    // showMainWindow(), which opens the panes on a and b.
    void init() {
        setUpBase();
        a = dir->mkdir("a");
        b = dir->mkdir("b");
        // The files have one and two bytes, so the size claimed by a data file decides whether
        // x.txt counts as differing from the one in b.
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        // After the header a record takes five lines: name, time, size and two more that are empty
        // here. Size 1 against the 2 bytes in b makes this record differ.
        goodFile = dir->write("good.dat",
                              "// quorvane data\r\nx.txt\r\n2002/01/29 09:05:08\r\n1\r\n\r\n\r\n");
        otherFile = dir->write("other.dat",
                               "// quorvane data\r\nx.txt\r\n02/01/29 09:05:08\r\n2\r\n\r\n\r\n");
        wrongFile = dir->write("wrong.dat", "// Quorvane data\r\n");
        // The lone y begins a second record at index 5 of the six entry lines, 0 to 5. Its next
        // line would be index 6, which is the number in the error text expected below.
        sixLines = dir->write(
            "six.dat", "// quorvane data\r\nx.txt\r\n02/01/29 09:05:08\r\n1\r\n\r\n\r\ny\r\n");
        showMainWindow(a, b);
    }

    void cleanup() { tearDownBase(); }

    void startsInDirectoryModeWithAnEmptyDataList() {
        QVERIFY(!dataMode());
        QVERIFY(items("ListBox2").isEmpty());
        QCOMPARE(form->findChild<QGroupBox*>("GroupBox3")->geometry(), QRect(8, 0, 177, 265));
        QCOMPARE(form->findChild<QPushButton*>("Button2")->text(), QStringLiteral("閉じる(&C)"));
    }

    void openingADataFileEntersDataFileModeAndASecondReplacesIt() {
        open(goodFile);
        QVERIFY(dataMode());
        // The header line is checked but not listed, so five lines remain, the last two of them
        // empty.
        QCOMPARE(items("ListBox2"), (QStringList{"x.txt", "2002/01/29 09:05:08", "1", "", ""}));
        QCOMPARE(shown.fileDialogs.back().defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(shown.fileDialogs.back().filter, QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)"));
        open(otherFile);
        QVERIFY(dataMode());
        // Index 2 is the size line. Had the second file been appended instead of replacing the
        // first, goodFile's 1 would still stand here.
        QCOMPARE(items("ListBox2")[2], QStringLiteral("2"));
    }

    void altAFocusesTheDataListAndAltCLeavesTheMode() {
        // Keyboard focus is given within the active window, so the focus checks below need the
        // window to be active first.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        open(goodFile);
        QWidget* close = form->findChild<QPushButton*>("Button2");
        close->setFocus();  // the frame's control used last
        // The focus leaves the frame again, so that Alt+A has to bring it back, and must bring it
        // to ListBox2 rather than to the button used last.
        form->findChild<QPushButton*>("Button1")->setFocus();
        QTest::keyClick(form->findChild<QPushButton*>("Button1"), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget*>("ListBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!dataMode());
        // In directory mode the same key has to reach the drive box of pane A, so Alt+A follows
        // whichever frame is visible.
        QTest::keyClick(form->findChild<QPushButton*>("Button1"), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget*>("DriveComboBox1"));
    }

    void cancellingChangesNothingInEitherMode() {
        open("");
        QVERIFY(!dataMode());
        open(goodFile);
        open("");
        QVERIFY(dataMode());
        QCOMPARE(items("ListBox2").size(), 5);
    }

    void aWrongHeaderSaysSoAndKeepsTheMode() {
        open(wrongFile);
        QCOMPARE(shown.messages, QStringList{"quorvaneのﾃﾞｰﾀﾌｧｲﾙでない"});
        QVERIFY(!dataMode());
        open(goodFile);
        open(wrongFile);
        QVERIFY(dataMode());
        QVERIFY(items("ListBox2").isEmpty());
        compare();
        // The list is empty, so the comparison runs over no records and gives 0 / 0. The caption
        // has no blanks around the slash in data file mode and has them in directory mode, so it
        // also tells which kind of comparison ran.
        QCOMPARE(items("ListBox1"), (QStringList{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
    }

    void anOpenErrorGoesToTheErrorBoxAndKeepsTheMode() {
        const std::string missing = dir->path() + "/missing.dat";
        open(missing);
        QCOMPARE(shown.errors,
                 QStringList{QString::fromStdString("ファイル " + missing + " は開けません.")});
        QVERIFY(!dataMode());
        open(goodFile);
        open(dir->path());  // a directory cannot be opened either
        QCOMPARE(shown.errors.size(), 2);
        QVERIFY(dataMode());
        // As with a wrong header, a failed opening in data file mode keeps the mode but drops the
        // records of the file opened before.
        QVERIFY(items("ListBox2").isEmpty());
    }

    void closeReturnsToDirectoryModeWithPaneAAsItWas() {
        open(goodFile);
        form->findChild<QAction*>("BA1")->trigger();  // moves the hidden pane A
        QTest::mouseClick(form->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!dataMode());
        QVERIFY(items("ListBox2").isEmpty());
        // The move made while pane A was hidden still counts. Both panes now stand in b, so the
        // comparison finds one common name and no difference.
        QCOMPARE(form->findChild<FileListBox*>("FileListBox1")->directory(), b);
        compare();
        QCOMPARE(items("ListBox1"), (QStringList{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 1"}));
    }

    void theSaveDialogLeavesTheModeAlone() {
        DirectoryRecordDialog saveDialog(form->logic(), form);
        form->setDirectoryRecordDialog(&saveDialog);
        open(goodFile);
        // The modal dialog blocks inside trigger(), so its rejection is queued beforehand and runs
        // in the dialog's own event loop.
        QTimer::singleShot(0, &saveDialog, &QDialog::reject);
        form->findChild<QAction*>("AS1")->trigger();
        QVERIFY(dataMode());
        QCOMPARE(items("ListBox2").size(), 5);
        // saveDialog is a local object, so the form's pointer to it is taken back before it is
        // destroyed.
        form->setDirectoryRecordDialog(nullptr);
    }

    void theCompareCommandComparesTheRecordsWithDirectoryB() {
        open(otherFile);  // a two-digit year, the same moment and size as in b
        compare();
        QCOMPARE(items("ListBox1"), (QStringList{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 1"}));
        open(goodFile);
        compare();
        QCOMPARE(items("ListBox1"), (QStringList{"x.txt", "size a: 1", "     b: 2", "",
                                                 "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
    }

    void sixEntryLinesGiveTheIndexErrorAfterTheFirstBlock() {
        open(sixLines);
        compare();
        QCOMPARE(shown.errors, QStringList{"リストのインデックスが範囲を超えています (6)"});
        // The first five lines made a whole record, whose block stays; the summary is missing
        // because the error came before it.
        QCOMPARE(items("ListBox1"), (QStringList{"x.txt", "size a: 1", "     b: 2", ""}));
    }

    // Every command in either mode, from its menu item or button: afterwards
    // each menu item and button is enabled as the logic says for its command.
    void afterEveryCommandEachMenuItemAndButtonShowsWhetherItRuns() {
        UrlCatcher browser;  // the homepage goes nowhere
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        // These three paths do not exist, which keeps the directory commands away from the real
        // Wine, home and desktop folders of the machine that runs the test.
        const test::QtScopedEnvironment noWine("WINEPREFIX", dir->path() + "/no-wine");
        const test::QtScopedEnvironment home("HOME", dir->path() + "/no-home");
        const test::QtScopedEnvironment config("XDG_CONFIG_HOME", dir->path() + "/no-config");
        QCOMPARE(enablingShownAmiss(), QStringList());
        for (const bool dataFileMode : {false, true}) {
            for (const auto& item : window::MainMenu()) {
                // Exit would close the window that the rest of the loop needs.
                if (item.kind != window::MenuItemKind::Command ||
                    item.command == window::Command::Exit)
                    continue;
                const std::string name(item.name);
                // This command goes through open() because its file dialog needs a queued answer
                // to enter the mode.
                if (item.command == window::Command::OpenDataFile)
                    open(goodFile);
                else
                    child<QAction>(form, name.c_str())->trigger();
                // No command but OpenDataFile may change the mode, so the expected value is that
                // of the current pass, or true after that command.
                QCOMPARE(dataMode(), dataFileMode || item.command == window::Command::OpenDataFile);
                QVERIFY2(enablingShownAmiss().isEmpty(),
                         qPrintable(QString::fromStdString("after " + name + ": ") +
                                    enablingShownAmiss().join(QLatin1Char(' '))));
                // In the first pass the mode is left again at once; otherwise the commands after
                // this one would be tried in data file mode.
                if (!dataFileMode && item.command == window::Command::OpenDataFile) {
                    QTest::mouseClick(child<QPushButton>(form, "Button2"), Qt::LeftButton);
                    QVERIFY(!dataMode());
                    QCOMPARE(enablingShownAmiss(), QStringList());
                }
            }
            // Ends the first pass by entering data file mode for the second.
            if (!dataFileMode) open(goodFile);
        }
        QTest::mouseClick(child<QPushButton>(form, "Button2"), Qt::LeftButton);
        QVERIFY(!dataMode());
        QCOMPARE(enablingShownAmiss(), QStringList());
        QTest::mouseClick(child<QPushButton>(form, "Button1"), Qt::LeftButton);
        QCOMPARE(enablingShownAmiss(), QStringList());
        QVERIFY(shown.errors.isEmpty());
        // QDesktopServices keeps a pointer to browser, which is about to be destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void aDataFileSavedByTheDialogListsNoFileAgainstItsOwnDirectory() {
        put("a/y.txt", "yy");
        test::CopyFixture("pe/first.dll", a + "/z.dll");
        test::SetLocalLastWrite(a + "/z.dll", 2002, 1, 29, 9, 5, 8);
        // y.txt and z.dll were added after the window was shown, so the panes are read again
        // before the dialog records pane A.
        form->findChild<QAction*>("N4")->trigger();
        DirectoryRecordDialog saveDialog(form->logic(), form);
        saveDialog.show();
        const std::string saved = dir->path() + "/saved.dat";
        shown.fileAnswers = {QString::fromStdString(saved)};
        QTest::mouseClick(saveDialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        saveDialog.hide();
        QVERIFY(shown.messages.isEmpty());

        // Pane B is turned to a, so the saved records meet the very files they were made from:
        // x.txt, y.txt and z.dll give 0 / 3.
        form->findChild<FileListBox*>("FileListBox2")->ApplyFilePath(a);
        open(saved);
        compare();
        QCOMPARE(items("ListBox1"), (QStringList{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 3"}));
    }
};

// Q_OBJECT classes defined in a .cpp file need their generated code included after the
// definitions, as the next line does.
QTEST_MAIN(DataFileModeTest)
#include "data_file_mode_test.moc"
