#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_views.h"
#include "test_support.h"
#include "window/main_window_logic.h"

namespace quorvane::test {

// Where the window logic's tests start: a temporary folder, the time zone the
// fixtures are dated in, and a main window's logic over a fake view.
class LogicTestBase : public ::testing::Test {
  protected:
    ScopedTimeZone tz{"JST-9"};
    TempDir dir;
    FakeMainView mainView;
    std::unique_ptr<window::MainWindowLogic> logic;

    // The logic, its panes in the folders below the temporary one that are
    // given (a pane given no folder stays where it starts).
    void startLogic(const std::string& folderA, const std::string& folderB = {}) {
        logic = std::make_unique<window::MainWindowLogic>(mainView, dir.path(),
                                                          dir.path() + "/quorvane");
        mainView.logic = logic.get();
        if (!folderA.empty()) logic->enterDirectory(Side::A, dir.path() + "/" + folderA);
        if (!folderB.empty()) logic->enterDirectory(Side::B, dir.path() + "/" + folderB);
    }

    // A file below the temporary folder, last written 2002-01-29 at hour:05:08.
    std::string put(const std::string& relative, const std::string& bytes, int hour = 9) {
        return dir.writeDated(relative, bytes, hour);
    }
};

}  // namespace quorvane::test
