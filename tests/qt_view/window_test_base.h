#pragma once

#include <QObject>
#include <QtTest>
#include <ctime>
#include <memory>
#include <string>

#include "qt_view/file_list_box.h"
#include "qt_view/main_window.h"
#include "qt_view/user_dialogs.h"
#include "recording_dialogs.h"
#include "test_support.h"

namespace quorvane::test {

// Sets an environment variable for the life of the object, the way Qt does:
// under the lock with which Qt's own threads (a test's watchdog among them)
// read the environment, which a plain setenv would move under them.
class QtScopedEnvironment {
  public:
    QtScopedEnvironment(const char* name, const std::string& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, QByteArray::fromStdString(value));
        tzset();
    }
    ~QtScopedEnvironment() {
        if (had_)
            qputenv(name_.constData(), previous_);
        else
            qunsetenv(name_.constData());
        tzset();
    }
    QtScopedEnvironment(const QtScopedEnvironment&) = delete;
    QtScopedEnvironment& operator=(const QtScopedEnvironment&) = delete;

  private:
    QByteArray name_;
    bool had_;
    QByteArray previous_;
};

// What every window test starts from: dialogs that answer at once and record
// what they showed, a pinned time zone, and a temporary folder.
class WindowTestBase : public QObject {
  protected:
    RecordingDialogs::Shown shown;
    std::unique_ptr<QtScopedEnvironment> tz;
    std::unique_ptr<TempDir> dir;

    void setUpBase() {
        shown = {};
        qt_view::SetDialogs(std::make_unique<RecordingDialogs>(shown));
        tz = std::make_unique<QtScopedEnvironment>("TZ", "JST-9");
        dir = std::make_unique<TempDir>();
    }

    void tearDownBase() {
        delete form;
        form = nullptr;
        dir.reset();
        tz.reset();
        qt_view::SetDialogs(std::make_unique<qt_view::UserDialogs>());
    }

    // The main window, deleted after each test; its panes entered in the
    // folders given (a pane given none stays where it starts).
    qt_view::MainWindow* form = nullptr;

    void makeMainWindow(const std::string& folderA = {}, const std::string& folderB = {}) {
        form = new qt_view::MainWindow;
        if (!folderA.empty()) child<qt_view::FileListBox>(form, "FileListBox1")->ApplyFilePath(folderA);
        if (!folderB.empty()) child<qt_view::FileListBox>(form, "FileListBox2")->ApplyFilePath(folderB);
    }

    // The same, on the screen and active, as a user finds it.
    void showMainWindow(const std::string& folderA = {}, const std::string& folderB = {}) {
        makeMainWindow(folderA, folderB);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    // A file under the temporary folder, last written 2002-01-29 at hour:05:08.
    std::string put(const std::string& relative, const std::string& bytes, int hour = 9) {
        return dir->writeDated(relative, bytes, hour);
    }

    // The control of that name, which must exist.
    template <typename T>
    static T* child(QObject* parent, const char* name) {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
};

}  // namespace quorvane::test
