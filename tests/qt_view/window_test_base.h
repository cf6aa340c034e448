#pragma once

#include <QObject>
#include <ctime>
#include <memory>
#include <string>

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
        dir.reset();
        tz.reset();
        qt_view::SetDialogs(std::make_unique<qt_view::UserDialogs>());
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
