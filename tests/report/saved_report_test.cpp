/*
 * Checks that each report line ends in CR LF, the last one included, and that saving writes
 * exactly this text, replaces what the file held and leaves it alone on failure. SaveReport gives
 * something that tests true when it fails, so ASSERT_FALSE here means success.
 */
#include "report/saved_report.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "test_support.h"

namespace quorvane {
namespace {

TEST(ReportText, EndsEveryLineWithCrLf) {
    EXPECT_EQ(ReportText({}), "");
    EXPECT_EQ(
        ReportText({"x.txt", "size a: 1", "     b: 2", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}),
        "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n");
}

TEST(SaveReport, WritesTheReportTextAndReplacesAnOldFile) {
    test::TempDir dir;
    const std::string path = dir.write("report.TXT", "an older, longer report");
    ASSERT_FALSE(SaveReport(path, {"a", ""}));
    EXPECT_EQ(test::ReadFile(path), "a\r\n\r\n");
    // No lines make an empty file, not a single line end.
    ASSERT_FALSE(SaveReport(path, {}));
    EXPECT_EQ(test::ReadFile(path), "");
}

#ifndef _WIN32  // POSIX only
TEST(SaveReport, AFailureLeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::string old = dir.write("locked/report.txt", "old report");
    // Without write permission on the folder, no entry can be created or renamed in it. Root would
    // pass over this, hence the child process below.
    chmod((dir.path() + "/locked").c_str(), 0555);
    test::OpenForEveryone(dir);
    EXPECT_EQ(
        test::RunWithoutRoot([&] { return !SaveReport(old, {"new"}) ? "saved" : "cannot save"; }),
        "cannot save");
    EXPECT_EQ(test::ReadFile(old), "old report");
    EXPECT_TRUE(SaveReport(dir.path() + "/missing/report.txt", {"x"}));
}
#endif

}  // namespace
}  // namespace quorvane
