// The window and the command-line tool are two faces of one comparison: for
// the same directories, the report the window saves and the one quorvane-cli
// writes with -o are the same file, byte for byte.

#include <QAction>
#include <QtTest>

#include "cli_runner.h"
#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/main_window.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

class SameReportTest : public test::WindowTestBase {
    Q_OBJECT

    // Files of every kind a report shows: versions found at once, through
    // the fall-back or not at all, values that try to forge lines, sizes,
    // times, a file the other side lacks, awkward names.
    void makeTrees() {
        dir->copyDated("pe/first.dll", "a/sample.dll");
        dir->copyDated("pe/first_v2.dll", "b/sample.dll", 13);
        dir->copyDated("pe/winbuild.dll", "a/shellext.dll");
        dir->copyDated("pe/winbuild_v2.dll", "b/shellext.dll");
        dir->copyDated("pe/fallback.dll", "a/fallback.dll");
        dir->copyDated("pe/first.dll", "b/fallback.dll");
        dir->copyDated("pe/first.dll", "a/forged.dll");
        dir->copyDated("pe/forged.dll", "b/forged.dll");
        put("a/readme.txt", "v1\n");
        put("b/readme.txt", "v1.1\n");
        put("a/same.txt", "x");
        put("b/same.txt", "x");
        put("a/only-in-a.txt", "x");
        put("a/ 名前 with\ttab.txt", "1");
        put("b/ 名前 with\ttab.txt", "22", 23);
    }

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void init() { setUpBase(); }
    void cleanup() { tearDownBase(); }

    void theWindowsSavedReportIsTheCommandLinesByteForByte() {
        const std::string a = dir->mkdir("a"), b = dir->mkdir("b");
        makeTrees();
        const std::string data = dir->path() + "/a.dat";
        QCOMPARE(test::RunCli({"save", a, data}).exit, 0);

        MainWindow window;
        window.findChild<FileListBox*>("FileListBox1")->ApplyFilePath(a);
        window.findChild<FileListBox*>("FileListBox2")->ApplyFilePath(b);
        for (bool dataFileMode : {false, true}) {
            if (dataFileMode) {
                shown.fileAnswers.push_back(QString::fromStdString(data));
                window.findChild<QAction*>("AO1")->trigger();
                QVERIFY(window.logic().dataFileMode());
            }
            window.compare();
            const std::string fromWindow = dir->path() + "/window.txt";
            shown.fileAnswers.push_back(QString::fromStdString(fromWindow));
            window.findChild<QAction*>("T1")->trigger();

            const std::string fromCli = dir->path() + "/cli.txt";
            const auto r =
                dataFileMode ? test::RunCli({"compare", "--same-names-only", "--data", data, b,
                                             "-o", fromCli})
                             : test::RunCli({"compare", "--same-names-only", a, b, "-o", fromCli});
            QCOMPARE(r.exit, 1);
            const std::string expected = test::ReadFile(fromCli);
            QVERIFY(expected.size() > 500);  // a report of several blocks
            QCOMPARE(test::ReadFile(fromWindow), expected);
        }
        QVERIFY(shown.messages.isEmpty());
        QVERIFY(shown.errors.isEmpty());
    }
};

QTEST_MAIN(SameReportTest)
#include "same_report_test.moc"
