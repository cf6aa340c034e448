/*
 * Checks the about box, the help window and the way web addresses are handed to the desktop. The
 * tests have no common fixture: each builds the AboutBox, HelpWindow or MainWindow it needs. The
 * current directory and the URL handlers belong to the whole process, so a test that changes them
 * puts them back at its end. UrlCatcher is registered in place of the browser and keeps the
 * addresses it receives, which lets a test see both that an address was opened and that a refused
 * one was not.
 */
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "qt_view/about_box.h"
#include "qt_view/fonts.h"
#include "qt_view/help_window.h"
#include "qt_view/homepage.h"
#include "qt_view/main_window.h"
#include "recording_dialogs.h"
#include "test_support.h"

using namespace quorvane;
using namespace quorvane::qt_view;

// Stands in for the desktop's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Kept in order of arrival, so that the tests can check the number of openings as well as the
    // address.
    QList<QUrl> opened;
  public slots:
    // QDesktopServices calls this by its name, given as "open" in setUrlHandler(), so it must stay
    // a slot with one QUrl parameter.
    void open(const QUrl& url) { opened << url; }
};

class HelpAboutTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void theAboutBoxShowsItsTexts() {
        AboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(about.size(), QSize(252, 124));
        const std::pair<const char*, QString> labels[] = {
            {"Label1", "quorvane"}, {"Label3", "2002/01/29"}, {"Label4", "フリーソフトウエア"}};
        for (const auto& [name, text] : labels)
            QCOMPARE(about.findChild<QLabel*>(name)->text(), text);
        // Only the beginning is compared; the address behind it is no part of the test.
        QVERIFY(about.findChild<QLabel*>("Label5")->text().startsWith(QStringLiteral("e-mail ")));
        QVERIFY(about.findChild<QLabel*>("Label1")->font().bold());
        QCOMPARE(about.findChild<QLabel*>("Label1")->font().pixelSize(), 21);
        QCOMPARE(about.findChild<QLabel*>("Label1")->pos(), QPoint(8, 8));
        auto* ok = about.findChild<QPushButton*>("Button1");
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), QRect(184, 8, 57, 25));
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void escapeDoesNotCloseTheAboutBoxButOkDoes() {
        AboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // A QDialog closes on Escape by default, so this checks that the box holds against it.
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isVisible());
        // The box has the key, not the button; Return works because Button1 is the default button.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        about.show();  // a second showing is the same box
        QCOMPARE(about.findChild<QLabel*>("Label3")->text(), QStringLiteral("2002/01/29"));
        // Closing the window has to work even though Escape does not.
        about.close();
        QVERIFY(!about.isVisible());
    }

    void aboutCommandShowsTheBoxModally() {
        MainWindow form;
        AboutBox about(&form);
        form.setAboutBox(&about);
        bool wasModal = false;
        // trigger() does not return until the modal box is closed, so the check is queued first
        // and runs in the box's event loop. accept() comes last because it ends that loop; without
        // it the test would hang. If the box never shows, wasModal stays false.
        QTimer::singleShot(0, &about, [&] {
            wasModal = about.isVisible() && about.isModal();
            about.accept();
        });
        form.findChild<QAction*>("About1")->trigger();
        QVERIFY(wasModal);
    }

    void f1OpensTheHelpTopicsAndShutDownClosesThem() {
        test::TempDir dir;
        const QString previous = QDir::currentPath();
        // With no help file beside the program, helpFile() falls back to the bare name. A
        // temporary directory is made current and the help file copied into it, so that this bare
        // name can be found there.
        QDir::setCurrent(QString::fromStdString(dir.path()));
        const QString bareName =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".HLP";
        QFile::copy(QStringLiteral(QUORVANE_HELP_FILE), bareName);

        // Made on the heap so that the test can delete the form and look at what happens to the
        // help window.
        auto* form = new MainWindow;
        QCOMPARE(form->helpFile(), bareName);  // not beside the program: the bare name
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F1);
        // A QPointer becomes null when its object is destroyed, which is how the end of the test
        // sees that the help window went with the form.
        QPointer<HelpWindow> help = form->helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->openedFile().endsWith(bareName));
        const QStringList contents = help->contents();
        for (const char* topic : {"はじめに", "ﾌｧｲﾙ メニュー", "編集 メニュー", "ﾃﾞｨﾚｸﾄﾘ メニュー",
                                  "保存ダイアログ", "データファイル参照モード", "ﾍﾙﾌﾟ メニュー"})
            QVERIFY2(contents.contains(QString::fromUtf8(topic)), topic);
        // The search gives topics rather than places in the text, and one topic alone mentions
        // this key.
        QCOMPARE(help->search(QStringLiteral("Ctrl+W")),
                 QStringList{QStringLiteral("ﾌｧｲﾙ メニュー")});
        QVERIFY(help->search(QStringLiteral("no such words anywhere")).isEmpty());
        // The document written for this system: its places as Linux has them.
        const QString shown = help->findChild<QTextBrowser*>("HelpText")->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("XDG_DESKTOP_DIR")));
        QVERIFY(!shown.contains(QStringLiteral("GetWindowsDirectory")));

        delete form;
        QVERIFY(help.isNull());
        // Later tests compare with the current directory of the process, so the old one is put
        // back.
        QDir::setCurrent(previous);
    }

    void aMissingHelpFileIsReportedInsideTheHelpWindow() {
        HelpWindow help;
        help.openFile(QStringLiteral("no-such-help.HLP"));
        QVERIFY(help.contents().isEmpty());
        // The two titles differ in the width of their kana: the half-width ﾍﾙﾌﾟ is the window's
        // own and stays when no file is found, the full-width ヘルプ comes from the document.
        QCOMPARE(help.windowTitle(), QStringLiteral("quorvane ﾍﾙﾌﾟ"));
    }

    void aHelpFileByItsBareNameIsLookedForHereBesideTheProgramAndInTheDataFolder() {
        const QStringList places = HelpSearchPlaces();
        QCOMPARE(places.size(), 3);
        // The order is part of the check: the current directory, then the program's, then the data
        // folder, which is compared by its ending because what stands before that depends on the
        // system.
        QCOMPARE(places[0], QDir::currentPath());
        QCOMPARE(places[1], QCoreApplication::applicationDirPath());
        QVERIFY2(places[2].endsWith(QStringLiteral("/share/quorvane")), qPrintable(places[2]));
        // Once found, the window takes the document's title.
        HelpWindow help;
        help.openFile(QStringLiteral(QUORVANE_HELP_FILE));
        QCOMPARE(help.windowTitle(), QStringLiteral("quorvane ヘルプ"));
    }

    void theHelpWindowIsBuiltFromItsLayoutAndItsDocumentGrowsWithIt() {
        HelpWindow help;
        help.openFile(QStringLiteral(QUORVANE_HELP_FILE));
        const window::WindowLayout& layout = window::HelpWindowLayout();
        QCOMPARE(help.objectName(), QStringLiteral("HelpWindow"));
        // Each control in the layout must exist as a widget with the same object name and
        // accessible name, so one that is added to the layout but not built fails here.
        for (const window::ControlLayout& control : layout.controls) {
            auto* widget = help.findChild<QWidget*>(
                QString::fromUtf8(control.name.data(), control.name.size()));
            QVERIFY2(widget, control.name.data());
            QCOMPARE(widget->accessibleName(), QString::fromUtf8(control.accessibleName.data(),
                                                                 control.accessibleName.size()));
        }
        auto* pages = help.findChild<QTabWidget*>("HelpPages");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(2), QStringLiteral("検索"));
        QCOMPARE(help.findChild<QLineEdit*>("HelpQuery")->placeholderText(),
                 QStringLiteral("検索する言葉"));
        auto* text = help.findChild<QTextBrowser*>("HelpText");
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        help.resize(layout.clientWidth, layout.clientHeight);
        QTRY_COMPARE(text->geometry(), QRect(236, 8, 476, 464));
        // The text takes the whole growth, 476 + 100 = 576 and 464 + 50 = 514, while the tabs keep
        // their width of 220 and grow in height alone. QTRY_COMPARE waits because the children
        // follow the window through events.
        help.resize(layout.clientWidth + 100, layout.clientHeight + 50);
        QTRY_COMPARE(text->geometry(), QRect(236, 8, 576, 514));
        QCOMPARE(pages->geometry(), QRect(8, 8, 220, 514));
        // The lists fill their pages.
        auto* contents = help.findChild<QListWidget*>("HelpContents");
        QCOMPARE(contents->geometry().bottom(), contents->parentWidget()->rect().bottom());
        // A line of the contents leads to its section.
        QCOMPARE(contents->count(), help.contents().size());
        const int top = text->verticalScrollBar()->value();
        // Sends the list's own signal as a double click would. The last topic lies further down
        // than the place shown, so the scroll bar must move.
        emit contents->itemActivated(contents->item(contents->count() - 1));
        QVERIFY(text->verticalScrollBar()->value() > top);
    }

    void theHomepageGoesToTheDesktopsUrlHandler() {
        UrlCatcher catcher;
        // Both schemes are caught, so the test does not depend on which of them the homepage
        // address uses.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        MainWindow form;
        form.findChild<QAction*>("quorvanehomepage1")->trigger();
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QLatin1String(kHomepageAddress))});
        QVERIFY(form.isEnabled());
        // The handlers point to catcher, which ends with this function.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void onlyWebAddressesAreOpened() {
        UrlCatcher catcher;
        // The schemes that must be refused get a handler too. If one were passed on after all, it
        // would be counted below instead of starting a program on the desktop.
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
        QVERIFY(OpenWebAddress(QStringLiteral("http://quorvane.example.org/")));
        QVERIFY(!OpenWebAddress(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!OpenWebAddress(QStringLiteral("ftp://example.org/")));
        QVERIFY(!OpenWebAddress(QStringLiteral("mailto:someone@example.org")));
        // A path without a scheme, and then a scheme without a host: having the right scheme is
        // not enough.
        QVERIFY(!OpenWebAddress(QStringLiteral("/usr/bin/xterm")));
        QVERIFY(!OpenWebAddress(QStringLiteral("https://")));
        // Of the six addresses tried only the first may have reached the handler.
        QCOMPARE(catcher.opened.size(), 1);
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
};

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
