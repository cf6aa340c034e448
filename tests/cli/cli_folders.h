#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace quorvane::test {

// The set-up the command line's tests share: folders a and b in a folder of
// their own, and files put in them (or copied from the PE fixtures) dated in
// the time zone that RunCli runs the program in.
class CliFolders : public ::testing::Test {
  protected:
    CliFolders() : a(dir.mkdir("a")), b(dir.mkdir("b")) {}

    std::string Put(const std::string& relative, const std::string& bytes, int hour = 9) {
        const ScopedTimeZone tz("JST-9");
        return dir.writeDated(relative, bytes, hour);
    }
    std::string Copy(const std::string& fixture, const std::string& relative, int hour = 9) {
        const ScopedTimeZone tz("JST-9");
        return dir.copyDated("pe/" + fixture, relative, hour);
    }

    TempDir dir;
    std::string a, b;
};

}  // namespace quorvane::test
