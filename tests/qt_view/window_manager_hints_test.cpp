// What the window manager is told of each window: dialogs of a fixed size say
// so, and offer neither minimise nor maximise; the main window can be
// minimised but neither maximised nor resized. Read back from the X server
// with xprop, as a window manager reads it; headless there is nothing to read.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "qt_view/about_box.h"
#include "qt_view/comparison_progress_dialog.h"
#include "qt_view/directory_record_dialog.h"
#include "qt_view/fonts.h"
#include "qt_view/help_window.h"
#include "qt_view/main_window.h"
#include "qt_view/message_box.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

namespace {

// winId creates the native window if there is none yet. If xprop cannot be started or prints
// nothing, the result is an empty string, and the callers' checks for expected text then fail.
QString Property(QWidget* window, const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QLatin1String(name)});
    xprop.waitForFinished(10000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

// The minimum and maximum sizes of WM_NORMAL_HINTS, "WxH" each.
QStringList SizeLimits(QWidget* window) {
    // A line such as "program specified minimum size: 300 by 200" becomes "300x200". The list has
    // two entries, minimum first, and a limit that is not stated is an empty string, so callers
    // can index both.
    const QString hints = Property(window, "WM_NORMAL_HINTS");
    QStringList limits;
    for (const char* kind : {"minimum", "maximum"}) {
        const auto match =
            QRegularExpression(QStringLiteral("%1 size: (\\d+) by (\\d+)").arg(QLatin1String(kind)))
                .match(hints);
        limits << (match.hasMatch() ? match.captured(1) + "x" + match.captured(2) : QString());
    }
    return limits;
}

// The Motif hints' fields: flags, functions, decorations, ...
QStringList MotifHints(QWidget* window) {
    // Text such as "NAME = 0x3, 0x2c, 0x2" gives the fields 3, 2c and 2, still hexadecimal.
    // Without an equals sign indexOf gives -1 and the whole text is kept, which for empty output
    // is a single empty field; callers check the size before they index.
    const QString hints = Property(window, "_MOTIF_WM_HINTS");
    const qsizetype equals = hints.indexOf(QLatin1Char('='));
    QStringList fields;
    for (const QString& field : hints.mid(equals + 1).split(QLatin1Char(',')))
        fields << field.trimmed().remove(QStringLiteral("0x"));
    return fields;
}
// The two fields number their bits differently, so a mask for one must not be used on the other.
constexpr unsigned kMinimize = 0x08, kMaximize = 0x10;              // functions
constexpr unsigned kMinimizeButton = 0x20, kMaximizeButton = 0x40;  // decorations

}  // namespace

class WindowManagerHintsTest : public test::WindowTestBase {
    Q_OBJECT

    // Shows the window until the window manager has taken it, then reads
    // what it allows.
    QString allowedActions(QWidget* window) {
        // The window manager writes this property itself once it has taken the window, so it can
        // be absent at first. It is read up to 50 times, 100 ms apart, and the last text is
        // returned even if no action appeared. Neither that text nor "not shown" names an action,
        // so a check that an action is missing proves something only beside one that an action is
        // present.
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return QStringLiteral("not shown");
        QString actions;
        for (int tries = 0; tries < 50; ++tries) {
            actions = Property(window, "_NET_WM_ALLOWED_ACTIONS");
            if (actions.contains(QLatin1String("_NET_WM_ACTION_"))) break;
            QTest::qWait(100);
        }
        return actions;
    }

  private slots:
    void initTestCase() {
        // Skipping here skips every test of the class, not just this function.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no window manager to tell: run on an X server");
        InstallFontSubstitutions();
    }
    void init() { setUpBase(); }
    void cleanup() { tearDownBase(); }

    void dialogsOfAFixedSizeSaySoAndOfferNeitherMinimiseNorMaximise() {
        // A local that hides the base class's form pointer, which stays null, so tearDownBase has
        // nothing to delete. It is declared before the dialogs because locals are destroyed in
        // reverse order: the dialogs must go first, or their parent would try to delete objects on
        // the stack.
        MainWindow form;
        window::MainWindowLogic& logic = form.logic();
        MessageBox message(MessageBox::Kind::Message, QStringLiteral("ﾌｧｲﾙ名:\tx.dll"), &form);
        MessageBox error(MessageBox::Kind::Error,
                         QStringLiteral("日付に変換できない値が渡されました."), &form);
        AboutBox about(&form);
        DirectoryRecordDialog record(logic, &form);
        ComparisonProgressDialog progress(logic, &form);
        const std::pair<const char*, QWidget*> dialogs[] = {{"message box", &message},
                                                            {"error box", &error},
                                                            {"About box", &about},
                                                            {"save dialog", &record},
                                                            {"progress dialog", &progress}};
        for (const auto& [name, dialog] : dialogs) {
            const QString actions = allowedActions(dialog);
            // The three strings of the message go into a single arg call, so a percent sign in
            // xprop's text is not taken for a further placeholder.
            for (const char* offered : {"_NET_WM_ACTION_MAXIMIZE_HORZ",
                                        "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
                QVERIFY2(!actions.contains(QLatin1String(offered)),
                         qPrintable(QStringLiteral("%1: %2 %3")
                                        .arg(QLatin1String(name), actions,
                                             Property(dialog, "_MOTIF_WM_HINTS"))));
            // Shows that the list of actions was really read; with an empty one the checks above
            // would pass as well.
            QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), name);
            // Neither minimise nor maximise, as function or as button. (Openbox
            // keeps minimising a dialog whatever it is told.)
            const QStringList motif = MotifHints(dialog);
            // Guards the indexing of fields 1 and 2 below, functions and decorations.
            QVERIFY2(motif.size() >= 3, name);
            // For example, functions of 2c would fail: 0x2c & 0x18 is 0x08, the minimise bit.
            QVERIFY2((motif[1].toUInt(nullptr, 16) & (kMinimize | kMaximize)) == 0, name);
            QVERIFY2((motif[2].toUInt(nullptr, 16) & (kMinimizeButton | kMaximizeButton)) == 0,
                     name);
            const QStringList limits = SizeLimits(dialog);
            // A fixed size means equal limits, such as "300x200" twice. Two missing limits would
            // be equal too, so the first must not be empty.
            QVERIFY2(
                !limits[0].isEmpty() && limits[0] == limits[1],
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), limits.join(' '))));
            dialog->hide();
        }
    }

    void theMainWindowMinimisesButNeitherMaximisesNorResizes() {
        MainWindow form;
        const QString actions = allowedActions(&form);
        // Checked first, as it also proves that the actions were read before the two absences
        // below are tested.
        QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")), qPrintable(actions));
        QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")),
                 qPrintable(actions));
        QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(actions));
    }

    void theHelpWindowFitsASmallScreen() {
        HelpWindow help;
        help.openFile(QStringLiteral(QUORVANE_HELP_FILE));
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QRect available = help.screen()->availableGeometry();
        // The frame is added by the window manager and may arrive after the window is exposed, so
        // the check is retried. It covers the title bar and borders, not just the contents, and
        // the available area leaves out panels.
        QTRY_VERIFY2(available.contains(help.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                    .arg(help.frameGeometry().x())
                                    .arg(help.frameGeometry().y())
                                    .arg(help.frameGeometry().width())
                                    .arg(help.frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
    }
};

QTEST_MAIN(WindowManagerHintsTest)
#include "window_manager_hints_test.moc"
