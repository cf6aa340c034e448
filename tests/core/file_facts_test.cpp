// The size and time texts of real files.

#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/errors.h"
#include "facts_of_path.h"
#include "test_support.h"

namespace quorvane {
namespace {

using test::SetLocalLastWrite;
using test::SizeTextOfPath;
using test::TimeTextOfPath;

class FileFacts : public ::testing::Test {
  protected:
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
};

TEST_F(FileFacts, SizeTextIsTheByteCountOrMinusOne) {
    EXPECT_EQ(SizeTextOfPath(dir.write("empty", "")), "0");
    EXPECT_EQ(SizeTextOfPath(dir.write("five", "12345")), "5");
    EXPECT_EQ(SizeTextOfPath(dir.path() + "/missing"), "-1");
    EXPECT_EQ(SizeTextOfPath(dir.mkdir("sub")), "-1");
#ifndef _WIN32
    const std::string fifo = dir.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(SizeTextOfPath(fifo), "-1");  // and the call did not wait for a writer
#endif
}

TEST_F(FileFacts, AFileOverFourGigabytesKeepsItsTrueSize) {
    const std::string big = dir.write("sparse", "");
    std::filesystem::resize_file(big, 5'000'000'000LL);
    EXPECT_EQ(SizeTextOfPath(big), "5000000000");
}

#ifndef _WIN32  // POSIX only
TEST_F(FileFacts, AnUnreadableFileHasSizeMinusOneButATime) {
    const std::string secret = dir.write("secret", "12345");
    SetLocalLastWrite(secret, 2002, 1, 29, 9, 5, 8);
    chmod(secret.c_str(), 0);
    test::OpenForEveryone(dir);
    EXPECT_EQ(test::RunWithoutRoot([&] {
                  const auto facts = test::FactsOfPath(secret).facts;
                  return facts.size + " " + facts.time;
              }),
              "-1 2002/01/29 09:05:08");
}
#endif

struct TimeCase {
    int year, month, day, hour, minute, second;
    const char* expected;
};

TEST_F(FileFacts, TimeTextIsTheLocalLastWriteTimeAtTwoSecondSteps) {
    const TimeCase cases[] = {
        {2002, 1, 29, 9, 5, 8, "2002/01/29 09:05:08"},
        {2002, 1, 29, 13, 5, 8, "2002/01/29 13:05:08"},
        {2002, 1, 29, 0, 0, 0, "2002/01/29 00:00:00"},
        {2002, 1, 29, 0, 5, 0, "2002/01/29 00:05:00"},
        {2002, 1, 29, 21, 30, 1, "2002/01/29 21:30:00"},
        {2002, 1, 29, 12, 0, 1, "2002/01/29 12:00:00"},
        {1980, 1, 1, 0, 0, 0, "1980/01/01 00:00:00"},
        {2107, 12, 31, 23, 59, 59, "2107/12/31 23:59:58"},
    };
    const std::string file = dir.write("f", "");
    for (const auto& c : cases) {
        SetLocalLastWrite(file, c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(TimeTextOfPath(file), c.expected);
    }
}

TEST_F(FileFacts, TimesOutsideTheFileDateRangeCannotBeConverted) {
    const std::string file = dir.write("f", "");
    for (const TimeCase& c :
         {TimeCase{1979, 12, 31, 23, 59, 58, ""}, TimeCase{2108, 1, 1, 0, 0, 0, ""},
          TimeCase{1970, 1, 1, 9, 0, 0, ""}}) {
        SetLocalLastWrite(file, c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_THROW(TimeTextOfPath(file), ConversionError) << c.year;
    }
    EXPECT_THROW(TimeTextOfPath(dir.path() + "/missing"), ConversionError);
    EXPECT_THROW(TimeTextOfPath(dir.mkdir("sub")), ConversionError);
    try {
        TimeTextOfPath(dir.path() + "/missing");
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "日付に変換できない値が渡されました");
    }
}

TEST_F(FileFacts, TheRangeIsJudgedInLocalTime) {
    // 1979-12-31 15:00 UTC is already 1980 in Japan.
    const std::string file = dir.write("f", "");
    test::SetLastWrite(file, 315500400);
    EXPECT_EQ(TimeTextOfPath(file), "1980/01/01 00:00:00");
}

#ifndef _WIN32  // POSIX only
TEST_F(FileFacts, TheOffsetIsTheOneInForceAtTheLastWrite) {
    test::ScopedTimeZone europe{"CET-1CEST,M3.5.0,M10.5.0/3"};
    const std::string summer = dir.write("summer", "");
    const std::string winter = dir.write("winter", "");
    test::SetLastWrite(summer, 1025434800);  // 2002-06-30 11:00 UTC
    test::SetLastWrite(winter, 1012302000);  // 2002-01-29 11:00 UTC
    EXPECT_EQ(TimeTextOfPath(summer), "2002/06/30 13:00:00");
    EXPECT_EQ(TimeTextOfPath(winter), "2002/01/29 12:00:00");
}
#endif

}  // namespace
}  // namespace quorvane
