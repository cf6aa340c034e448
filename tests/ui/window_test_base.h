#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "recording_dialogs.h"
#include "test_support.h"
#include "ui/user_dialogs.h"

namespace quorvane::test {

// What every window test starts from: dialogs that answer at once and record
// what they showed, a pinned time zone, and a temporary folder.
class WindowTestBase : public QObject {
  protected:
    RecordingDialogs::Shown shown;
    std::unique_ptr<ScopedTimeZone> tz;
    std::unique_ptr<TempDir> dir;

    void setUpBase() {
        shown = {};
        ui::SetDialogs(std::make_unique<RecordingDialogs>(shown));
        tz = std::make_unique<ScopedTimeZone>("JST-9");
        dir = std::make_unique<TempDir>();
    }

    void tearDownBase() {
        dir.reset();
        tz.reset();
        ui::SetDialogs(std::make_unique<ui::UserDialogs>());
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
