// The desktop program's start-up and shut-down, run as main() runs them.

#include "qt_program/desktop_program.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "qt_view/help_window.h"
#include "qt_view/main_window.h"
#include "test_support.h"

using namespace quorvane;

// Qt Test runs the private slots as tests: initTestCase once before the others, and a slot ending
// in _data to supply the rows for the one it is named after.
class DesktopProgramTest : public QObject {
    Q_OBJECT

    // Runs the program; first, from inside its event loop, step(mainWindow).
    // A watchdog ends a loop that would not end by itself.
    struct Run {
        int status = -1;
        bool watchdogFired = false;
    };
    // The program's call returns when its event loop has ended, so step has to be queued
    // beforehand. The zero timer fires once events are processed and finds the main window among
    // the top-level widgets.
    Run runWith(const std::function<void(qt_view::MainWindow&)>& step) {
        Run run;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<qt_view::MainWindow*>(w)) step(*form);
        });
        // A local object: if the run ends in time, the timer dies with it and can't stop a later
        // run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [&] {
            // Noted because quit() ends the loop with status 0, which would look like a normal
            // exit.
            run.watchdogFired = true;
            QApplication::closeAllWindows();
            QApplication::quit();
        });
        // 15 seconds for the whole run, the waits inside step included.
        watchdog.start(15000);
        run.status = qt_program::RunDesktopProgram();
        return run;
    }

  private slots:
    void initTestCase() {
        // QTEST_MAIN has already made the application object; it is prepared once, for all the
        // tests.
        qt_program::PrepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void theStandardDialogsSpeakJapanese() {
        QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"));
        // A native dialog would have no Qt buttons or labels to look up.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(!lookIn->text().contains(QStringLiteral("Look in")), qPrintable(lookIn->text()));
        // The question before a file is replaced.
        const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
        // tr() gives back the English source when it finds no translation, so these words would
        // still be there.
        QVERIFY2(!question.contains(QStringLiteral("already exists")), qPrintable(question));
    }

    void quittingWithTheHelpWindowOpenEndsTheProgramAndClosesIt_data() {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("File > Exit") << true;
        QTest::newRow("the main window's close box") << false;
    }

    void quittingWithTheHelpWindowOpenEndsTheProgramAndClosesIt() {
        QFETCH(bool, throughTheMenu);
        // Becomes null when the window is destroyed, so the check after the run doesn't touch a
        // dead object.
        QPointer<qt_view::HelpWindow> help;
        bool helpShown = false;
        const Run run = runWith([&](qt_view::MainWindow& form) {
            // A failing QVERIFY leaves just this lambda. The form then stays open until the
            // watchdog ends the loop, and helpShown stays false.
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // F1 is a window shortcut: it fires only once the window manager has activated the
            // form.
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F1);
            help = form.helpWindow();
            // help comes first, as there is nothing to wait for if F1 opened no window.
            helpShown = help && QTest::qWaitForWindowExposed(help);
            if (throughTheMenu)
                form.findChild<QAction*>("Exit1")->trigger();
            else
                form.close();
        });
        // Checked before the rest: had the help window not been open, its being gone afterwards
        // would prove nothing.
        QVERIFY(helpShown);
        QVERIFY2(!run.watchdogFired, "the program went on after its main window closed");
        QCOMPARE(run.status, 0);
        QVERIFY(help.isNull());
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
    }
};

// The class is defined in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// below it.
QTEST_MAIN(DesktopProgramTest)
#include "desktop_program_test.moc"
