/*
 * Works the main window as a user would, with keys, clicks, menu commands and drops, and checks
 * panes, result list, clipboard, dialogs and error texts. init() gives each test empty directories
 * a and b and a new window; messages and errors land in shown unless a test puts the real dialogs
 * in place. A comparison sees new files at once, but a pane lists them after reading its directory
 * again, so tests move it away and back. Comparing, reading a folder and modal dialogs block their
 * caller while events go on, so tests queue their actions on timers first.
 */
#include "qt_view/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/comparison.h"
#include "core/file_info_message.h"
#include "core/report_lines.h"
#include "qt_view/comparison_progress_dialog.h"
#include "qt_view/directory_list_box.h"
#include "qt_view/drive_combo_box.h"
#include "qt_view/error_box.h"
#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/message_box.h"
#include "qt_view/result_list.h"
#include "qt_view/tab_column_label.h"
#include "qt_view/user_dialogs.h"
#include "slow_report_sink.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

namespace {

// The object names of the windows shown while it lives.
class ShownWindows : public QObject {
  public:
    // The filter sits on the application because the dialogs it looks for are made inside the code
    // under test, where the test has no pointer to them.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

  protected:
    // Notes a name at each Show event of a top-level widget, so a window shown twice is listed
    // twice. The cast is allowed because isWidgetType() was checked before it. Returning false
    // lets the event go on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            names << watched->objectName();
        return false;
    }
};

}  // namespace

class MainWindowTest : public test::WindowTestBase {
    Q_OBJECT

  private:
    // Paths of the directories that init() opens in panes A and B.
    std::string a, b;

    // Looks below the main window. Controls of a dialog need the base's form of child(), which
    // takes the parent as well.
    template <typename T>
    T* child(const char* name) {
        return WindowTestBase::child<T>(form, name);
    }
    // Pane 1 is A; another number gives B.
    FileListBox* files(int pane) {
        return child<FileListBox>(pane == 1 ? "FileListBox1" : "FileListBox2");
    }
    ResultList* results() { return child<ResultList>("ListBox1"); }
    QAction* menuItem(const char* name) { return child<QAction>(name); }
    QStringList resultTexts() {
        QStringList texts;
        for (int i = 0; i < results()->count(); ++i) texts << results()->lineText(i);
        return texts;
    }
    // The key is an int so that tables of cases can hold it as a plain number; it is cast back
    // here.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void init() {
        setUpBase();
        a = dir->mkdir("a");
        b = dir->mkdir("b");
        showMainWindow(a, b);
    }

    void cleanup() { tearDownBase(); }

    void hasTheLayoutsSizesCaptionsAndFonts() {
        QCOMPARE(form->centralWidget()->size(), QSize(599, 271));
        QCOMPARE(form->windowTitle(), QStringLiteral("quorvane"));
        QCOMPARE(child<QGroupBox>("GroupBox1")->title(), QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ"));
        QCOMPARE(child<QGroupBox>("GroupBox2")->geometry(), QRect(416, 0, 177, 265));
        QCOMPARE(child<QGroupBox>("GroupBox3")->title(), QStringLiteral("&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ"));
        // The data file frame is built with the window but stays hidden until a data file is
        // opened.
        QVERIFY(child<QGroupBox>("GroupBox3")->isHidden());
        QCOMPARE(child<QPushButton>("Button1")->geometry(), QRect(192, 240, 217, 25));
        QCOMPARE(results()->geometry(), QRect(192, 8, 217, 225));
        QCOMPARE(results()->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(results()->font().pixelSize(), 12);
        QCOMPARE(form->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(files(1)->toolTip(), QStringLiteral("ｸﾘｯｸすると、ﾊﾞｰｼﾞｮﾝ情報"));
        QVERIFY(child<QWidget>("Memo1")->isHidden());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The description carries the object name, while the name below is the text to be read
        // out.
        QCOMPARE(files(1)->accessibleDescription(), QStringLiteral("FileListBox1"));
        QCOMPARE(files(1)->accessibleName(), QStringLiteral("A ﾃﾞｨﾚｸﾄﾘ ファイル"));
    }

    void hasEveryMenuCommandWithItsShortcut() {
        // An empty string means that the command must have no shortcut, as an empty key sequence
        // turns into an empty text.
        const std::pair<const char*, QString> expected[] = {{"N1", "F5"},
                                                            {"AS1", "Ctrl+S"},
                                                            {"AO1", "Ctrl+O"},
                                                            {"T1", "Ctrl+W"},
                                                            {"N4", "Ctrl+U"},
                                                            {"Exit1", ""},
                                                            {"Copy1", "Ctrl+C"},
                                                            {"A1", "Ctrl+A"},
                                                            {"B1", "Ctrl+B"},
                                                            {"A2", "Ctrl+D"},
                                                            {"B2", "Ctrl+E"},
                                                            {"A3", ""},
                                                            {"B3", ""},
                                                            {"AB1", "Ctrl+F"},
                                                            {"BA1", "Ctrl+G"},
                                                            {"SearchforHelpOn1", "F1"},
                                                            {"quorvanehomepage1", ""},
                                                            {"About1", ""}};
        for (const auto& [name, key] : expected) {
            QAction* action = form->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action, name);
            QCOMPARE(action->shortcut().toString(), key);
        }
        QCOMPARE(form->findChild<QAction*>("N1")->text(),
                 QStringLiteral("2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)"));
        QCOMPARE(form->findChild<QAction*>("quorvanehomepage1")->text(),
                 QStringLiteral("quorvane　homepage(&M)"));
    }

    void f5AndAltGBothCompare() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        put("a/.hidden", "1");  // hidden files take part
        put("b/.hidden", "1");
        const QStringList expected = {
            "x.txt", "size a: 1", "     b: 2", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 2"};
        press(files(1), Qt::Key_F5);
        QCOMPARE(resultTexts(), expected);
        // The lines in the logic and those in the list are kept apart, so both are emptied.
        // Otherwise the second comparison could pass on what the first one left.
        form->logic().comparisonRun().comparison().resultLines.clear();
        results()->clearLines();
        press(files(2), Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(resultTexts(), expected);  // a mnemonic clicks the button a moment later
        QCOMPARE(form->logic().comparisonRun().comparison().counts().differing, 1);
    }

    void theExtentIsTheWidestLinePlus28() {
        // The result list's font sets six pixels for each half-width character
        // and twelve for each full-width one.
        QCOMPARE(QFontInfo(results()->font()).family(), QStringLiteral("VL Gothic"));
        put("a/a-rather-long-file-name-to-be-the-widest-line.txt", "1");  // 49 characters
        put("b/a-rather-long-file-name-to-be-the-widest-line.txt", "22");
        form->compare();
        // 49 * 6 + 28 = 322 pixels.
        QCOMPARE(results()->horizontalExtent(), 49 * 6 + 28);
        // The bar's range is the extent less the part in view. It is waited for because the scroll
        // bar may follow the extent a moment later.
        QTRY_COMPARE(results()->horizontalScrollBar()->maximum(),
                     49 * 6 + 28 - results()->viewport()->width());

        put("a/ﾃﾞｰﾀ_全角名前.txt", "1");  // 4 full-width, 9 half-width characters
        put("b/ﾃﾞｰﾀ_全角名前.txt", "22");
        files(1)->ApplyFilePath(dir->path());
        files(1)->ApplyFilePath(a);
        // With the file gone from a, its name is no longer common to both sides, so its block
        // drops out of the next result.
        std::filesystem::remove(a + "/a-rather-long-file-name-to-be-the-widest-line.txt");
        // The new name takes 4 * 12 + 9 * 6 = 102 pixels and the summary caption 138, so the
        // extent falls from 322 to 166. It has to be measured anew for each result and may not
        // just grow.
        form->compare();
        // Wider still: "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", 6 full-width and 11 half-width characters.
        QCOMPARE(results()->horizontalExtent(), 6 * 12 + 11 * 6 + 28);

        files(1)->ApplyFilePath(b);  // a directory against itself: the summary only
        // Both panes now stand in a directory that no longer exists, so the comparison yields no
        // lines at all, not even the summary, and the extent falls to the bare 28.
        std::filesystem::remove_all(b);
        form->compare();
        QCOMPARE(resultTexts(), QStringList());
        QCOMPARE(results()->horizontalExtent(), 28);
    }

    void aStoppedComparisonKeepsItsLinesAndTheExtentAndRestoresTheCursor() {
        put("a/1.txt", "1");
        put("b/1.txt", "22");
        const std::string old = put("a/2.txt", "1");
        put("b/2.txt", "1");
        // A time in 1979 cannot be turned into a date, as the error text below says. Since 1.txt
        // comes before 2.txt, one whole block has been found when the comparison stops.
        test::SetLocalLastWrite(old, 1979, 1, 1, 0, 0, 0);
        // No line of this test gives 123: the longest has 9 characters, 9 * 6 + 28 = 82. If the
        // value is still there afterwards, the extent was not measured after the error.
        results()->setHorizontalExtent(123);
        QTest::keyClick(files(1), Qt::Key_F5);
        QCOMPARE(shown.errors, QStringList{"日付に変換できない値が渡されました."});
        QCOMPARE(resultTexts(), (QStringList{"1.txt", "size a: 1", "     b: 2", ""}));
        QCOMPARE(results()->horizontalExtent(), 123);
        // An override cursor covers the whole application until it is taken back, so it must be
        // undone on the error path too.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void ctrlCFromAFileListCopiesTheReport() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        form->compare();
        // The known text shows below that it was the shortcut that filled the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        files(1)->setFocus();
        // The key goes to the file list, and an item view has a copy key of its own. The menu's
        // Ctrl+C has to win and copy the whole report, each line ended by \r\n, the last one
        // included.
        press(files(1), Qt::Key_C, Qt::ControlModifier);
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(
            text,
            QStringLiteral(
                "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n"));
        QVERIFY(text.endsWith(QStringLiteral("1 / 1\r\n")));
    }

    void copyOfAnEmptyListLeavesTheClipboardAlone() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // An empty report must not wipe out what the user copied before.
        menuItem("Copy1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void saveWritesTheReportOrSaysCannotSave() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        form->compare();
        const std::string report = dir->path() + "/report.TXT";
        // One answer for each of the three savings below, in order: a path that can be written,
        // one under /proc where no file can be made, and a cancelled dialog.
        shown.fileAnswers = {QString::fromStdString(report),
                             QStringLiteral("/proc/quorvane-report.txt"), ""};
        press(results(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(
            QString::fromStdString(test::ReadFile(report)),
            QStringLiteral(
                "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n"));
        // back() is the latest dialog's set of options. The text type is the main one, and CSV
        // follows in the lists of further filters and suffixes, which go together by index.
        QCOMPARE(shown.fileDialogs.back().defaultSuffix, QStringLiteral("TXT"));
        QCOMPARE(shown.fileDialogs.back().filter, QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"));
        QCOMPARE(shown.fileDialogs.back().moreFilters,
                 QStringList{QStringLiteral("CSV (ｶﾝﾏ区切り) (*.csv)")});
        QCOMPARE(shown.fileDialogs.back().moreSuffixes, QStringList{QStringLiteral("csv")});
        QVERIFY(!shown.fileDialogs.back().confirmOverwrite);
        QVERIFY(shown.messages.isEmpty());

        menuItem("T1")->trigger();  // a place nobody may write
        QCOMPARE(shown.messages, QStringList{"cannot save!"});
        menuItem("T1")->trigger();  // cancelled
        // Still the one message from before: cancelling is no failure and says nothing.
        QCOMPARE(shown.messages.size(), 1);
    }

    void saveAsCsvWritesTheTable() {
        // A name with a comma, a blank and quotes forces the quoting of CSV: the field is set in
        // quotes and each quote inside it is doubled.
        put("a/x, \"y\".txt", "1");
        put("b/x, \"y\".txt", "22");
        form->compare();
        const std::string table = dir->path() + "/report.csv";
        // The dialog hands back nothing but a path, so the ending .csv is what selects the table
        // instead of the text report.
        shown.fileAnswers = {QString::fromStdString(table)};
        menuItem("T1")->trigger();
        // Bytes, not text: a conversion to text would drop the byte-order mark.
        QCOMPARE(QByteArray::fromStdString(test::ReadFile(table)),
                 QStringLiteral("\uFEFFname,original_filename_b,company_name_b,time_a,size_a,"
                                "product_version_a,file_version_a,time_b,size_b,"
                                "product_version_b,file_version_b,differing,only_in\r\n"
                                "\"x, \"\"y\"\".txt\",,,2002/01/29 09:05:08,1,,,"
                                "2002/01/29 09:05:08,2,,,size,\r\n")
                     .toUtf8());
        QVERIFY(shown.messages.isEmpty());
    }

    // The dialog itself: a name given without an extension takes that of the
    // type chosen in the list of types.
    void theSaveDialogAddsTheExtensionOfTheTypeChosen() {
        // The extension is added by the dialog class and not by the main window, so the real class
        // is used here and not the recording one.
        qt_view::UserDialogs real;
        // In order: default suffix, filter, whether to confirm overwriting, start folder, and the
        // further filters with their suffixes. The last two lists must have the same length and
        // order.
        FileDialogOptions options{QStringLiteral("TXT"),
                                  QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"),
                                  false,
                                  QString::fromStdString(dir->path()),
                                  {QStringLiteral("CSV (ｶﾝﾏ区切り) (*.csv)")},
                                  {QStringLiteral("csv")}};
        for (const bool csv : {true, false}) {
            // saveFileName() blocks until its dialog is closed, so the user's part is queued first
            // and runs in the dialog's event loop.
            QTimer::singleShot(0, [csv] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // fileTypeCombo, like fileNameEdit below, is an object name inside Qt's own file
                // dialog. A native dialog of the desktop would not have these children.
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                QCOMPARE(types->count(), 2);
                if (csv) {
                    types->setFocus();
                    QTest::keyClick(types, Qt::Key_Down);  // as the user picks it
                    QCOMPARE(types->currentIndex(), 1);
                }
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(QStringLiteral("table"));
                // Return accepts the dialog, which lets saveFileName() go on with the chosen type
                // and the bare name.
                QTest::keyClick(name, Qt::Key_Return);
            });
            const QString chosen = real.saveFileName(nullptr, options);
            QCOMPARE(chosen,
                     QString::fromStdString(dir->path()) +
                         (csv ? QStringLiteral("/table.csv") : QStringLiteral("/table.TXT")));
        }
    }

    void aClickOnAFileShowsItsInformation() {
        const std::string dll = test::CopyFixture("pe/first.dll", a + "/first.dll");
        test::SetLocalLastWrite(dll, 2002, 1, 29, 9, 5, 8);
        // The file was added after the pane had been read; going away and coming back makes the
        // list read the directory again.
        files(1)->ApplyFilePath(b);
        files(1)->ApplyFilePath(a);
        QListView* list = files(1);
        QCOMPARE(list->model()->rowCount(), 1);
        const QRect rect = list->visualRect(list->model()->index(0, 0));
        // An item view receives the mouse on its viewport, and visualRect() gives its result in
        // the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(shown.messages.size(), 1);
        const QStringList lines = shown.messages.front().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 13);  // twelve lines and the empty one
        QCOMPARE(lines[0], QStringLiteral("ﾌｧｲﾙ名:\tfirst.dll"));
        // The seventh label stands at index 6 and the twelfth at index 12, so the empty line lies
        // between these two and not at the end.
        QCOMPARE(lines[6], QStringLiteral("製品ﾊﾞｰｼﾞｮﾝ:\t1.2"));
        QCOMPARE(lines[12], QStringLiteral("ﾌｧｲﾙｻｲｽﾞ:\t4608 bytes"));
    }

    void aClickOnAFileWhoseTimeCannotBeReadShowsTheErrorBox() {
        const std::string old = put("b/old.txt", "x");
        // The information text includes the file's time, which for 1979 cannot be converted; the
        // comparison above stops at the same error.
        test::SetLocalLastWrite(old, 1979, 1, 1, 0, 0, 0);
        files(2)->ApplyFilePath(a);
        files(2)->ApplyFilePath(b);
        QListView* list = files(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        // The error box comes instead of the information, not after it.
        QVERIFY(shown.messages.isEmpty());
        QCOMPARE(shown.errors, QStringList{"日付に変換できない値が渡されました."});
    }

    void theDirectoryShortcutsMoveThePanes() {
        const std::string wine = dir->mkdir("wine/drive_c/windows/system32");
        // The optional allows the setting to be ended and another one made in the middle of the
        // test.
        std::optional<test::QtScopedEnvironment> prefix;
        prefix.emplace("WINEPREFIX", dir->path() + "/wine");
        press(files(2), Qt::Key_A, Qt::ControlModifier);  // the menu's, not the list's select-all
        QCOMPARE(files(1)->directory(), dir->path() + "/wine/drive_c/windows");
        // Pressed in pane A's list but meant for pane B: the directory shortcuts do not depend on
        // which pane has the focus.
        press(files(1), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(files(2)->directory(), wine);
        press(files(1), Qt::Key_F, Qt::ControlModifier);  // A->B
        QCOMPARE(files(2)->directory(), dir->path() + "/wine/drive_c/windows");
        // Pane B is moved first, so that the two panes differ and copying B to A has a visible
        // effect.
        files(2)->ApplyFilePath(b);
        press(files(1), Qt::Key_G, Qt::ControlModifier);  // B->A
        QCOMPARE(files(1)->directory(), b);

        prefix.reset();
        // The prefix does not exist, so there is no Windows directory to enter. The command must
        // then neither move the pane nor report an error.
        prefix.emplace("WINEPREFIX", dir->path() + "/no-wine");
        menuItem("A1")->trigger();  // no Windows directory: the pane stays
        QCOMPARE(files(1)->directory(), b);
        QVERIFY(shown.errors.isEmpty());
    }

    void theDesktopShortcutUsesTheRecordedLocationAndKeepsThePaneWhenItIsGone() {
        const std::string desktop = dir->mkdir("home/Schreibtisch");
        dir->write("config/user-dirs.dirs",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        // Both variables are needed: the record is found through XDG_CONFIG_HOME, and the $HOME
        // written in it is replaced by the value of HOME.
        const test::QtScopedEnvironment home("HOME", dir->path() + "/home");
        const test::QtScopedEnvironment config("XDG_CONFIG_HOME", dir->path() + "/config");
        form->findChild<QAction*>("B3")->trigger();
        QCOMPARE(files(2)->directory(), desktop);

        // The record still names the directory. Unlike a missing Windows directory, which is
        // passed over in silence, this one is reported, because a definite place was asked for and
        // could not be opened.
        std::filesystem::remove_all(desktop);
        form->findChild<QAction*>("A3")->trigger();
        QCOMPARE(files(1)->directory(), a);  // the pane keeps its place
        QCOMPARE(shown.errors,
                 QStringList{QString::fromStdString("ディレクトリ " + desktop + " は開けません.")});
    }

    void aPaneAskedToEnterAMissingDirectoryKeepsItsPlace() {
        const auto before = child<DirectoryListBox>("DirectoryListBox1")->linePaths();
        // The call is made directly, so the failure arrives as an exception and not in the error
        // box. Both lists of the pane must be as they were, so that they cannot disagree about the
        // directory.
        QVERIFY_THROWS_EXCEPTION(std::exception, files(1)->ApplyFilePath(dir->path() + "/missing"));
        QCOMPARE(files(1)->directory(), a);
        QCOMPARE(child<DirectoryListBox>("DirectoryListBox1")->linePaths(), before);
    }

    void theDirectoryListShowsAncestorsTheDirectoryAndItsSubdirectories() {
        // Made in the reverse of the expected order, so that the order found below comes from
        // sorting and not from the order of creation.
        dir->mkdir("a/sub2");
        dir->mkdir("a/sub1");
        put("a/file.txt", "x");
        files(1)->ApplyFilePath(b);
        files(1)->ApplyFilePath(a);
        auto* dirs = child<DirectoryListBox>("DirectoryListBox1");
        const auto paths = dirs->linePaths();
        QCOMPARE(paths.front(), std::string("/"));
        // The lines run from the root through the ancestors to a and then to its two
        // subdirectories, which puts a third from the end.
        QCOMPARE(paths[paths.size() - 3], a);
        QCOMPARE(paths[paths.size() - 2], a + "/sub1");
        QCOMPARE(paths.back(), a + "/sub2");
        // The current line is the directory itself. With n lines that is row n - 3, counted from
        // 0.
        QCOMPARE(dirs->currentIndex().row(), static_cast<int>(paths.size()) - 3);
        QCOMPARE(dirs->model()->data(dirs->currentIndex()).toString().trimmed(),
                 QStringLiteral("a"));
        QCOMPARE(files(1)->names(), std::vector<std::string>{"file.txt"});

        // Enter on a line opens it, and the file list follows.
        dirs->setCurrentIndex(dirs->model()->index(static_cast<int>(paths.size()) - 1, 0));
        // The directory list is moved here, and the check on files(1) shows that the file list of
        // the same pane follows it.
        press(dirs, Qt::Key_Return);
        QCOMPARE(dirs->directory(), a + "/sub2");
        QCOMPARE(files(1)->directory(), a + "/sub2");
        QVERIFY(files(1)->names().empty());
    }

    void refreshRereadsThePanesAndEmptiesTheResultList() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        form->compare();
        put("a/new.txt", "1");
        press(files(1), Qt::Key_U, Qt::ControlModifier);
        // The widget and the logic each hold the lines, so both are looked at; emptying one alone
        // would leave an old report behind.
        QCOMPARE(results()->count(), 0);
        QVERIFY(form->logic().comparisonRun().comparison().resultLines.empty());
        // new.txt was written after the last reading, so seeing it proves that the directory was
        // read again.
        QCOMPARE(files(1)->names(), (std::vector<std::string>{"new.txt", "x.txt"}));
    }

    void aDropMovesPaneBToTheFirstItemsDirectory() {
        const std::string deep = dir->mkdir("drop/inner");
        put("drop/inner/file.txt", "x");
        QMimeData data;
        // Two files from different directories: the first alone decides where pane B goes, and the
        // second must not move pane A.
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(deep + "/file.txt")),
                      QUrl::fromLocalFile(QString::fromStdString(a + "/ignored.txt"))});
        // The events are made by hand and sent straight to the form, so its handlers have run when
        // sendEvent() returns. The point at x 30 is far from pane B, which begins at 416, yet pane
        // B is the one that moves.
        QDragEnterEvent enter(QPoint(30, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(30, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &drop);
        QCOMPARE(files(2)->directory(), deep);
        QCOMPARE(files(1)->directory(), a);

        form->logic().dropFiles({deep});  // a folder: its parent
        QCOMPARE(files(2)->directory(), dir->path() + "/drop");
        // The path alone is used. Taking the last name off must leave "/" here and not an empty
        // path.
        form->logic().dropFiles({"/quorvane-dropped.txt"});  // at the root
        QCOMPARE(files(2)->directory(), std::string("/"));
    }

    void theDriveBoxesFollowTheirPanes() {
        auto* drive = child<DriveComboBox>("DriveComboBox1");
        QVERIFY(!drive->drives().empty());
        QCOMPARE(drive->drive(), drive->driveOf(a));
        // Picks a line other than the current one: the last, or the first if the last is already
        // current. With a single drive the line stays the same, and the check after it still
        // holds.
        drive->setCurrentIndex(drive->count() - 1 == drive->currentIndex() ? 0
                                                                           : drive->count() - 1);
        // Sets the box back to the drive of its pane's directory, so the pane and not the box has
        // the last word.
        form->logic().syncDriveBoxes();
        QCOMPARE(drive->drive(), drive->driveOf(a));
    }

    void theStandardErrorTextEndsWithAFullStopWhereItShould() {
        // A full stop is added after a letter or a digit, the Japanese characters of 終了 included.
        // After a full stop, an exclamation mark, a bracket or a blank the text stays as it is,
        // and an empty text stays empty.
        const std::pair<std::string, QString> cases[] = {{"abc", "abc."},
                                                         {"x1", "x1."},
                                                         {"終了", "終了."},
                                                         {"done.", "done."},
                                                         {"cannot save!", "cannot save!"},
                                                         {"(6)", "(6)"},
                                                         {"trailing ", "trailing "},
                                                         {"", ""}};
        for (const auto& [message, text] : cases) QCOMPARE(StandardErrorText(message), text);
    }

    void theHelpFileIsNamedAfterTheProgram() {
        // Only this one help file is made. The program's extension is replaced by .HLP and the
        // result is looked for beside the program.
        const std::string beside = dir->write("tools/QuorVane.HLP", "help");
        QCOMPARE(
            MainWindow::HelpFileFor(QString::fromStdString(dir->path() + "/tools/QuorVane.EXE")),
            QString::fromStdString(beside));
        // On Linux file names differ by case, so QuorVane.HLP does not serve a program called
        // quorvane, and the bare name is returned in place of a full path.
        QCOMPARE(MainWindow::HelpFileFor(QString::fromStdString(dir->path() + "/tools/quorvane")),
                 QStringLiteral("quorvane.HLP"));
        // The dot in v1.2 belongs to a directory. Cutting at the last dot of the whole path would
        // lose the program's name.
        QCOMPARE(MainWindow::HelpFileFor(QStringLiteral("/opt/v1.2/quorvane")),
                 QStringLiteral("quorvane.HLP"));
    }

    void enterAndSpaceInAFileListShowTheInformationButArrowKeysOnlyMove() {
        for (int pane : {1, 2}) {
            const std::string side = pane == 1 ? "a" : "b";
            put(side + "/one.txt", "1");
            put(side + "/two.txt", "22");
            // The pane leaves its directory and returns, so that the two new files get into its
            // list.
            files(pane)->ApplyFilePath(dir->path());
            files(pane)->ApplyFilePath(pane == 1 ? a : b);
            // Both panes record into the same list, so the messages of the first are dropped
            // before the second is counted.
            shown.messages.clear();
            files(pane)->setFocus();
            // If no line is current the first Down leads to one.txt, otherwise to two.txt. After
            // the second Down the line is two.txt either way, and Up then leads to one.txt, so
            // Return acts on a known line.
            press(files(pane), Qt::Key_Down);
            press(files(pane), Qt::Key_Down);
            press(files(pane), Qt::Key_Up);
            QVERIFY(shown.messages.isEmpty());
            press(files(pane), Qt::Key_Return);
            QCOMPARE(shown.messages.size(), 1);
            QVERIFY(shown.messages[0].startsWith(QStringLiteral("ﾌｧｲﾙ名:\tone.txt\n")));
            press(files(pane), Qt::Key_Down);
            press(files(pane), Qt::Key_Space);
            QCOMPARE(shown.messages.size(), 2);
            QVERIFY(shown.messages[1].startsWith(QStringLiteral("ﾌｧｲﾙ名:\ttwo.txt\n")));
            QVERIFY(shown.messages[1].endsWith(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ:\t2 bytes")));
        }
    }

    void altAAndAltBFocusThePanesDriveBoxesWhateverWasUsedLast() {
        put("a/x.txt", "1");
        files(1)->ApplyFilePath(b);
        files(1)->ApplyFilePath(a);
        // Each case gives the drive box that must get the focus, the key, and another control of
        // the same pane that is to be the last one used.
        const std::pair<const char*, std::pair<int, const char*>> cases[] = {
            {"DriveComboBox1", {Qt::Key_A, "FileListBox1"}},
            {"DriveComboBox2", {Qt::Key_B, "DirectoryListBox2"}}};
        for (const auto& [drive, step] : cases) {
            const auto& [key, lastUsed] = step;
            child<QWidget>(lastUsed)->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(lastUsed));
            // The focus leaves the pane, so a frame that merely handed it back to its last used
            // control would end on the wrong one.
            child<QWidget>("Button1")->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("Button1"));
            press(child<QWidget>("Button1"), key, Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(drive));
        }
    }

    void theDriveBoxesAreAnnouncedWithTheirPane() {
        const std::pair<const char*, QString> boxes[] = {
            {"DriveComboBox1", QStringLiteral("A ﾃﾞｨﾚｸﾄﾘ ドライブ")},
            {"DriveComboBox2", QStringLiteral("B ﾃﾞｨﾚｸﾄﾘ ドライブ")}};
        for (const auto& [name, announced] : boxes) {
            auto* box = child<DriveComboBox>(name);
            // This is what a screen reader asks. The value has to be the text of the drive now
            // selected, and the name has to tell the two panes' boxes apart.
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
            QVERIFY(access);
            QCOMPARE(access->text(QAccessible::Name), announced);
            QCOMPARE(access->text(QAccessible::Value), box->currentText());
            QCOMPARE(access->text(QAccessible::Description), QString::fromLatin1(name));
            QCOMPARE(access->role(), QAccessible::ComboBox);
            QCOMPARE(access->childCount(), 1);  // its list of drives
        }
    }

    void theInformationBoxLinesItsValuesUpInTheProgramsFontWithItsTextUnchanged() {
        // The twelve labels of the information text, each with one value.
        const QString labels[] = {"ﾌｧｲﾙ名:\t",      "正式ﾌｧｲﾙ名:\t",  "製品名:\t\t",
                                  "内部名:\t\t",    "会社名:\t\t",    "著作権:\t\t",
                                  "製品ﾊﾞｰｼﾞｮﾝ:\t", "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t", "説明:\t\t",
                                  "ｺﾒﾝﾄ:\t\t",      "日付:\t\t",      "ﾌｧｲﾙｻｲｽﾞ:\t"};
        QString text;
        for (const QString& label : labels) text += label + QStringLiteral("1.2.3.4\n");
        // Takes off the last newline, which would otherwise add an empty thirteenth line.
        text.chop(1);

        // This test looks at painted pixels, so the recording dialogs are exchanged for the ones
        // that really show a box.
        qt_view::SetDialogs(std::make_unique<qt_view::UserDialogs>());  // the real box
        QImage picture;
        QString labelText;
        QFont labelFont;
        // message() blocks until the box is closed, so this is queued first. All that the checks
        // need is copied into locals here, because the box may be gone once message() returns. The
        // Return at the end closes the box and lets the test go on.
        QTimer::singleShot(0, form, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // QTRY_VERIFY evaluates its condition anew on each try, so the assignment picks the
            // box up as soon as it is the active modal window.
            QTRY_VERIFY(box = QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitForWindowExposed(box));
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // Other labels in the box are passed over. If none has the text, picture stays
                // null and the check after message() fails.
                if (label->text() != text) continue;
                labelText = label->text();
                labelFont = label->font();
                picture = label->grab().toImage();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        qt_view::Dialogs().message(form, text);
        QCOMPARE(labelText, text);  // byte for byte, for the clipboard and screen readers
        QCOMPARE(QFontInfo(labelFont).family(), QFontInfo(WindowFont()).family());
        QVERIFY(!picture.isNull());

        // Each band of text rows is one line; its value starts after the
        // first wide gap behind its label.
        const QColor background = picture.pixelColor(0, 0);
        // Ink is a pixel whose lightness, from 0 to 255, differs from the background by more than
        // 80. Taking the absolute difference serves dark text on light ground and the reverse, and
        // faint edges of the letters are left out.
        auto inked = [&](int x, int y) {
            const QColor c = picture.pixelColor(x, y);
            return std::abs(c.lightness() - background.lightness()) > 80;
        };
        std::vector<int> valueStarts;
        int y = 0;
        while (y < picture.height()) {
            // One inked pixel is enough for a row. Blank rows separate the bands, so a band is one
            // line of text as long as neighbouring lines do not touch.
            auto rowInked = [&](int row) {
                for (int x = 0; x < picture.width(); ++x)
                    if (inked(x, row)) return true;
                return false;
            };
            if (!rowInked(y)) {
                ++y;
                continue;
            }
            const int top = y;
            while (y < picture.height() && rowInked(y)) ++y;
            // Lays the rows top to y - 1 of the band over each other: a column is true when one of
            // them has ink there. Blank columns then show the gaps between letters and between
            // label and value.
            std::vector<bool> column(static_cast<std::size_t>(picture.width()), false);
            for (int x = 0; x < picture.width(); ++x)
                for (int r = top; r < y; ++r)
                    if (inked(x, r)) column[static_cast<std::size_t>(x)] = true;
            int x = 0, lastInk = -1, start = -1;
            for (; x < picture.width(); ++x) {
                if (!column[static_cast<std::size_t>(x)]) continue;
                // More than 10 pixels from one inked column to the next ends the label. Ink at 60
                // and then at 66 is a gap between letters; ink at 60 and then at 72 makes 72 the
                // start of the value. If there is no such gap, start stays -1 and the check below
                // reports a line without its value.
                if (lastInk >= 0 && x - lastInk > 10) {
                    start = x;
                    break;
                }
                lastInk = x;
            }
            valueStarts.push_back(start);
        }
        QCOMPARE(static_cast<int>(valueStarts.size()), 12);
        for (int start : valueStarts) {
            QVERIFY2(start > 0, "a line without its value");
            // The values are all the same text, so their first strokes should begin in the same
            // column. A deviation of up to two pixels from the first line is accepted.
            QVERIFY2(
                std::abs(start - valueStarts.front()) <= 2,
                qPrintable(
                    QStringLiteral("value columns %1 and %2").arg(valueStarts.front()).arg(start)));
        }
    }

    void messageBoxesShowTheirWholeTextAndCopyIt_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("the standard error box")
            << true << QStringLiteral("日付に変換できない値が渡されました.");
        QTest::newRow("the information box of a file without version strings")
            << false
            << QStringLiteral(
                   "ﾌｧｲﾙ名:\tx.dll\n正式ﾌｧｲﾙ名:\t\n日付:\t\t2023/02/18 22:16:08\nﾌｧｲﾙｻｲｽﾞ:\t2 "
                   "bytes");
        // The 300 letters and the 120 ideographs contain no blank to break at, so the label has to
        // break inside a value to stay within the screen.
        QTest::newRow("a value wider than the screen")
            << false
            << QStringLiteral("ﾌｧｲﾙ名:\t%1.dll\n説明:\t\t%2\n日付:\t\t2023/02/18 22:16:08")
                   .arg(QString(300, QLatin1Char('n')), QString(120, QChar(0x8AAC)));
    }

    void messageBoxesShowTheirWholeTextAndCopyIt() {
        QFETCH(bool, error);
        QFETCH(QString, text);
        // The box is shown with show() and not run modally, so the test keeps control and can look
        // at it while it is open.
        MessageBox box(error ? MessageBox::Kind::Error : MessageBox::Kind::Message, text, form);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        TabColumnLabel* label = box.textLabel();
        QCOMPARE(label->text(), text);  // the text itself, for screen readers and the clipboard
        // Every row as painted fits in the label, and the rows hold the whole text.
        const QFontMetricsF metrics(label->font());
        QString shown;
        for (const TabColumnLabel::Row& row : label->rows()) {
            // A value is painted from valueColumn() on, so its width counts from there: with the
            // column at 90 and a value of 50.2 pixels, 51 + 90 = 141 are needed. A row without a
            // value needs the width of its label alone.
            const int needed =
                static_cast<int>(
                    std::ceil(metrics.horizontalAdvance(row.hasValue ? row.value : row.label))) +
                (row.hasValue ? label->valueColumn() : 0);
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(
                         QStringLiteral("%1 > %2").arg(needed).arg(label->contentsRect().width())));
            shown += row.label + row.value;
        }
        // Tabs and line ends are turned into positions and not painted, so they are taken out
        // before the joined rows are compared. What is left must be complete and in order.
        QString whole = text;
        whole.remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
        QCOMPARE(shown, whole);
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY(box.width() <= screen.width());

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // The key goes to the control that has the focus, as a real one would, or to the box if
        // none has it.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_C,
                        Qt::ControlModifier);
        // The copied text is framed: a rule, the title, a rule, the text, a rule, the button's
        // caption and a last rule. The line ends inside the text become \r\n like those around it.
        QString framed = text;
        framed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const QString rule = QStringLiteral("---------------------------\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 rule + "quorvane\r\n" + rule + framed + "\r\n" + rule + "OK   \r\n" + rule);
        QVERIFY(box.isVisible());  // Ctrl+C does not close it

        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::AlertMessage);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("quorvane"));
    }

    void aLongComparisonShowsItsProgressAndStopsOnCancelEscOrClose_data() {
        QTest::addColumn<QString>("ending");
        for (const char* ending : {"runs to its end", "Cancel", "Esc", "window closed"})
            QTest::newRow(ending) << QString::fromLatin1(ending);
    }

    void aLongComparisonShowsItsProgressAndStopsOnCancelEscOrClose() {
        QFETCH(QString, ending);
        // Wide lines: long names and real Windows file versions, which need
        // the horizontal scroll bar beside the vertical one.
        for (int i = 0; i < 40; ++i) {
            const std::string name =
                "release_notes_for_build_2024_12_15_x86_64_" + std::to_string(i) + ".dll";
            dir->copyDated("pe/winbuild.dll", "a/" + name);
            dir->copyDated("pe/winbuild_v2.dll", "b/" + name);
        }
        // An undisturbed run over the same directories gives the lines to compare with: a full run
        // must equal them, a stopped run must be their beginning.
        Comparison reference;
        reference.compare(ComparedSides::Directories(a, b));
        // The sink can hold the comparison at a chosen differing file, which gives the test a
        // fixed point at which to act instead of a race against the clock.
        test::SlowReportSink slow(form->logic().comparisonRun().comparison().resultLines);
        form->logic().comparisonRun().comparison().setSink(&slow);
        // Without a delay the progress dialog comes up at once, so it is there when the comparison
        // is held.
        form->logic().comparisonRun().setProgressDelay(std::chrono::milliseconds(0));
        bool closed = false;
        // Notes the window's signal, since the window may close while compare() is still running.
        connect(form, &MainWindow::closed, [&closed] { closed = true; });

        // Acts from the window's thread while the comparison runs, as a user
        // would, once the dialog shows and the comparison waits at its fifth
        // differing file; then lets it go on.
        slow.holdAt(5);
        QString seenLabel, stoppingLabel;
        bool buttonEnabledAfter = true;
        QTimer act;
        connect(&act, &QTimer::timeout, [&] {
            auto* dialog =
                qobject_cast<ComparisonProgressDialog*>(QApplication::activeModalWidget());
            // Does nothing on this tick while there is no progress dialog yet or the comparison
            // has not reached the fifth differing file. A filled seenLabel means that the one
            // action was already taken.
            if (!dialog || !seenLabel.isEmpty() || !slow.holding()) return;
            // The destructor lets the comparison go on however this function is left, including
            // the return inside a failed QCOMPARE. Without it a failed check would leave the
            // comparison held.
            const struct Release {
                test::SlowReportSink& sink;
                ~Release() { sink.release(); }
            } release{slow};
            QCOMPARE(dialog->windowTitle(), QStringLiteral("比較しています"));
            seenLabel = WindowTestBase::child<QLabel>(dialog, "Label1")->text();
            auto* cancel = WindowTestBase::child<QPushButton>(dialog, "Button1");
            QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
            if (ending == "Cancel")
                QTest::mouseClick(cancel, Qt::LeftButton);
            else if (ending == "Esc")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (ending == "window closed")
                form->close();
            // Read while the comparison is still held: the stop has been asked for but cannot have
            // happened yet. In that time the dialog has to say that it is stopping, and its button
            // must not take another click.
            if (ending != "runs to its end") {
                stoppingLabel = WindowTestBase::child<QLabel>(dialog, "Label1")->text();
                buttonEnabledAfter = cancel->isEnabled();
            }
        });
        // Looks every 10 milliseconds. The ticks are handled inside compare(), which keeps events
        // going while it waits.
        act.start(10);
        ShownWindows shownWindows;
        form->compare();
        act.stop();

        QVERIFY(shownWindows.names.contains(QStringLiteral("ComparisonProgressDialog")));
        // The label counts the files done out of the 40 common ones; the number done is left open
        // because it depends on the moment.
        QVERIFY2(QRegularExpression(QStringLiteral("^比較しています\\.\\.\\. \\d+ / 40 ﾌｧｲﾙ$"))
                     .match(seenLabel)
                     .hasMatch(),
                 qPrintable(seenLabel));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const QStringList full = [&] {
            QStringList lines;
            for (const auto& line : reference.resultLines) lines << QString::fromStdString(line);
            return lines;
        }();
        const QStringList texts = resultTexts();
        if (ending == "runs to its end") {
            // Being held for a while must not change the result.
            QCOMPARE(texts, full);
            QVERIFY(results()->horizontalScrollBar()->maximum() > 0);
            return;
        }
        QVERIFY(stoppingLabel.startsWith(QStringLiteral("中止しています... ")));
        QVERIFY(!buttonEnabledAfter);
        // Whole blocks of what was found, then a line that says where it stopped.
        const auto stopped =
            QRegularExpression(QStringLiteral("^比較を中止しました \\((\\d+) / 40 ﾌｧｲﾙ\\)$"))
                .match(texts.last());
        QVERIFY2(stopped.hasMatch(), qPrintable(texts.last()));
        QVERIFY(stopped.captured(1).toInt() < 40);
        // The last line tells where it stopped and is no part of the result. Held at the fifth
        // differing file, the comparison had finished at least four, each block closed by an empty
        // line.
        const QStringList found = texts.mid(0, texts.size() - 1);
        QVERIFY(found.count(QString()) >= 4);  // whole blocks, each ending in an empty line
        QCOMPARE(found.last(), QString());
        // What was found is an unchanged beginning of the full result, with nothing left out or
        // put in another order.
        QCOMPARE(found, full.mid(0, found.size()));
        QVERIFY(results()->horizontalScrollBar()->maximum() > 0);
        if (ending == "window closed") {
            // The close was asked for during the comparison and takes effect after it, so the
            // window may still be there for a moment.
            QTRY_VERIFY(!form->isVisible());
            QVERIFY(closed);
        } else {
            QVERIFY(form->isVisible());
            // The sink is taken off so that the next run is not slowed or held. That run must be
            // complete, which shows that the request to stop does not outlast the comparison it
            // was meant for.
            form->logic().comparisonRun().comparison().setSink(nullptr);
            form->compare();  // the next comparison runs whole
            QCOMPARE(resultTexts(), full);
        }
    }

    void escOrClosingStopsAComparisonBeforeItsProgressShows_data() {
        QTest::addColumn<QString>("ending");
        for (const char* ending : {"Esc", "window closed"})
            QTest::newRow(ending) << QString::fromLatin1(ending);
    }

    void escOrClosingStopsAComparisonBeforeItsProgressShows() {
        QFETCH(QString, ending);
        for (int i = 0; i < 40; ++i) {
            put("a/f" + std::to_string(i) + ".txt", "1");
            put("b/f" + std::to_string(i) + ".txt", "22");
        }
        test::SlowReportSink slow(form->logic().comparisonRun().comparison().resultLines);
        form->logic().comparisonRun().comparison().setSink(&slow);
        // With a delay of one minute the progress dialog cannot come up while this test runs, so
        // the stop has to work without it.
        form->logic().comparisonRun().setProgressDelay(std::chrono::minutes(1));
        bool closed = false;
        connect(form, &MainWindow::closed, [&closed] { closed = true; });
        // At once after F5, long before the progress dialog would show, while
        // the comparison waits at its first differing file.
        slow.holdAt(1);
        // Queued before F5 and run by the event loop inside the comparison. The release comes
        // after the key or the close, so the request to stop is already made when the comparison
        // goes on.
        QTimer::singleShot(0, form, [&] {
            if (ending == "Esc")
                QTest::keyClick(files(1), Qt::Key_Escape);
            else
                form->close();
            slow.release();
        });
        ShownWindows shownWindows;
        press(files(1), Qt::Key_F5);
        QVERIFY(!shownWindows.names.contains(QStringLiteral("ComparisonProgressDialog")));
        // The pattern leaves the total open here as well as the number done; the check after it
        // only asks that fewer than 40 files were finished.
        const auto stopped =
            QRegularExpression(QStringLiteral("^比較を中止しました \\((\\d+) / \\d+ ﾌｧｲﾙ\\)$"))
                .match(resultTexts().last());
        QVERIFY2(stopped.hasMatch(), qPrintable(resultTexts().last()));
        QVERIFY(stopped.captured(1).toInt() < 40);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        if (ending == "window closed") {
            QTRY_VERIFY(!form->isVisible());
            QVERIFY(closed);
        }
        // slow is a local object, so the comparison must not keep its pointer beyond this
        // function.
        form->logic().comparisonRun().comparison().setSink(nullptr);
    }

    void aFolderIsReadWhileTheWindowAnswersAndEscStopsTheReading() {
        put("b/x.txt", "1");
        files(1)->ApplyFilePath(a);
        // A reading as slow as a folder of 200,000 files on a slow disk: it
        // lasts until the window stops it, however long the window takes (a
        // window that never answers is ended by the test's own time limit).
        std::atomic<bool> started = false;
        // started stays true once a reading has begun; reading is true only while it lasts. The
        // second one lets a step prove that it ran in the middle of a reading. Both are atomic, so
        // they may be set and read on different threads.
        std::atomic<bool> reading = false;
        form->logic().setFolderReader([&](const std::string& folder, SystemError& error,
                                          const std::function<bool()>& stopping) {
            reading = true;
            started = true;
            // Cannot end by itself, which rules out that the reading is over before the window has
            // answered. When told to stop, it calls the ordinary reader with the same stopping
            // function, so the stop takes its normal course.
            while (!stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto contents = window::ReadPaneContents(folder, error, stopping);
            reading = false;
            return contents;
        });
        // Runs step from the window's event loop once the reading has begun.
        std::function<void(std::function<void()>)> onceReading = [&](std::function<void()> step) {
            // Asks again through a zero timer until started is set, which lets the event loop turn
            // in between. step is copied into each timer, while onceReading is captured by
            // reference and has to live until the last one has fired.
            QTimer::singleShot(0, form, [&onceReading, &started, step] {
                if (started)
                    step();
                else
                    onceReading(step);
            });
        };
        bool answered = false;
        onceReading([&] {
            // Taken in the window's event loop while the reader is still waiting for the stop, so
            // true means that the window answered during the reading.
            answered = reading;
            QTest::keyClick(files(1), Qt::Key_Escape);
        });
        // Returns when the reading has ended; the step queued above has run by then and pressed
        // Esc.
        files(1)->ApplyFilePath(b);
        QVERIFY(answered);
        QCOMPARE(files(1)->directory(), a);  // Esc left the pane where it was
        QVERIFY(shown.errors.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!form->logic().reading());

        // Closing the window stops the reading; the window closes after it.
        bool closed = false;
        connect(form, &MainWindow::closed, [&closed] { closed = true; });
        // Cleared before the next step is queued. Left at true, it would let the close run before
        // the second reading had begun.
        started = false;
        onceReading([&] { form->close(); });
        files(1)->ApplyFilePath(b);
        QCOMPARE(files(1)->directory(), a);
        // The close waits for the reading to stop, so its signal may come after ApplyFilePath()
        // has returned.
        QTRY_VERIFY(closed);
    }

    void keysPressedDuringAComparisonAreHandedOnAfterIt() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        for (int i = 0; i < 20; ++i) {
            // Twenty equal pairs beside the one that differs, which gives the 1 / 21 in the copied
            // report.
            put("a/f" + std::to_string(i) + ".txt", "1");
            put("b/f" + std::to_string(i) + ".txt", "1");
        }
        test::SlowReportSink slow(form->logic().comparisonRun().comparison().resultLines);
        form->logic().comparisonRun().comparison().setSink(&slow);
        form->logic().comparisonRun().setProgressDelay(std::chrono::minutes(1));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // F5, then Ctrl+C while the comparison still runs (it waits at its
        // first differing file): the copy waits for the report.
        slow.holdAt(1);
        QString whileComparing;
        // The clipboard is read after the key and before the release. The old text at that point
        // shows that the copy was not made from an unfinished report; the wait below shows that
        // the key was kept and not lost.
        QTimer::singleShot(0, form, [&] {
            press(files(1), Qt::Key_C, Qt::ControlModifier);
            whileComparing = QGuiApplication::clipboard()->text();
            slow.release();
        });
        press(files(1), Qt::Key_F5);
        QCOMPARE(whileComparing, QStringLiteral("before"));
        QTRY_COMPARE(
            QGuiApplication::clipboard()->text(),
            QStringLiteral(
                "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 21\r\n"));
        // Takes the pointer to the local sink away from the comparison before the sink is
        // destroyed.
        form->logic().comparisonRun().comparison().setSink(nullptr);
    }

    void aDirectoryThatHasGoneIsAnErrorAndItsPaneIsReadAgain() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        // The directory vanishes behind the window's back, so pane B still stands in it when F5 is
        // pressed.
        std::filesystem::remove_all(b);
        press(files(1), Qt::Key_F5);
        QCOMPARE(shown.errors,
                 QStringList{QString::fromStdString("ディレクトリ " + b + " は開けません.")});
        QVERIFY(resultTexts().isEmpty());
        // The pane falls back to the parent directory, which still exists.
        QCOMPARE(files(2)->directory(), dir->path());
        QVERIFY(std::find(files(2)->names().begin(), files(2)->names().end(), "x.txt") ==
                files(2)->names().end());
        // x.txt was written after the window had been shown, so its name here means that pane A
        // was read again too.
        QCOMPARE(files(1)->names(), std::vector<std::string>{"x.txt"});
    }

    void eachFileDialogOpensWhereItsKindOfFileWasChosenLast() {
        const std::string reports = dir->mkdir("reports");
        // The first dialog chooses a file in reports; the two after it are cancelled, since only
        // the folder in which they open matters.
        shown.fileAnswers = {QString::fromStdString(reports + "/r.txt"), "", ""};
        form->findChild<QAction*>("T1")->trigger();
        form->findChild<QAction*>("T1")->trigger();
        form->findChild<QAction*>("AO1")->trigger();
        QCOMPARE(shown.fileDialogs.size(), 3u);
        const QString start = QDir::currentPath();
        // Before a first choice the dialog starts in the current directory. The chosen folder is
        // then kept for reports alone: the second report dialog starts in it, the data file dialog
        // does not.
        QCOMPARE(shown.fileDialogs[0].startFolder, start);
        QCOMPARE(shown.fileDialogs[1].startFolder, QString::fromStdString(reports));
        QCOMPARE(shown.fileDialogs[2].startFolder, start);  // a data file's own folder
    }

    void aQuickComparisonShowsNoProgressDialog() {
        put("a/x.txt", "1");
        put("b/x.txt", "22");
        ShownWindows shownWindows;
        // The time is taken because a slow machine may rightly show the dialog. The check on it is
        // left out when the comparison took 500 milliseconds or more.
        QElapsedTimer took;
        took.start();
        form->compare();
        // The dialog waits half a second: a comparison ended before shows none.
        if (took.elapsed() < 500)
            QVERIFY(!shownWindows.names.contains(QStringLiteral("ComparisonProgressDialog")));
        // Four lines for x.txt, the empty one included, and two for the summary.
        QCOMPARE(resultTexts().size(), 6);
    }

    void exitClosesTheWindow() {
        form->findChild<QAction*>("Exit1")->trigger();
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
