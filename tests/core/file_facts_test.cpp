// The size and time texts of real files.

#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/errors.h"
#include "core/time_text.h"
#include "facts_of_path.h"
#include "test_support.h"

namespace quorvane {
namespace {

using test::SetLocalLastWrite;
using test::SizeTextOfPath;
using test::TimeTextOfPath;

// Pins the zone and supplies an empty folder. Inside the tests this name hides the type
// quorvane::FileFacts, which therefore has to be written with its namespace.
class FileFacts : public ::testing::Test {
  protected:
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
};

// Zero is a real size, so whatever has no readable byte count, such as a missing path, a folder or
// a pipe, gets -1 instead.
TEST_F(FileFacts, SizeTextIsTheByteCountOrMinusOne) {
    EXPECT_EQ(SizeTextOfPath(dir.write("empty", "")), "0");
    EXPECT_EQ(SizeTextOfPath(dir.write("five", "12345")), "5");
    EXPECT_EQ(SizeTextOfPath(dir.path() + "/missing"), "-1");
    EXPECT_EQ(SizeTextOfPath(dir.mkdir("sub")), "-1");
#ifndef _WIN32
    // Opening a pipe for reading normally blocks until a writer appears, so a size lookup that
    // simply opened the path would hang here.
    const std::string fifo = dir.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(SizeTextOfPath(fifo), "-1");  // and the call did not wait for a writer
#endif
}

TEST_F(FileFacts, AFileOverFourGigabytesKeepsItsTrueSize) {
    const std::string big = dir.write("sparse", "");
    // Resizing sets the length without writing the data. The size lies above 4294967296, so a
    // 32-bit count would wrap around to 705032704.
    std::filesystem::resize_file(big, 5'000'000'000LL);
    EXPECT_EQ(SizeTextOfPath(big), "5000000000");
}

#ifndef _WIN32  // POSIX only
TEST_F(FileFacts, AnUnreadableFileHasSizeMinusOneButATime) {
    const std::string secret = dir.write("secret", "12345");
    SetLocalLastWrite(secret, 2002, 1, 29, 9, 5, 8);
    chmod(secret.c_str(), 0);
    // The other user must be able to reach the file through its folder; only the file itself stays
    // closed.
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

// Odd seconds are rounded down, never up: 21:30:01 becomes 21:30:00 and 23:59:59 becomes 23:59:58.
// The first and last cases are the ends of the accepted range, 1980 to 2107.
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
    // The first two lie just outside the range at either end. The third is the epoch itself, 00:00
    // UTC seen from a zone nine hours ahead. The expected text stays empty because no text is
    // produced.
    for (const TimeCase& c :
         {TimeCase{1979, 12, 31, 23, 59, 58, ""}, TimeCase{2108, 1, 1, 0, 0, 0, ""},
          TimeCase{1970, 1, 1, 9, 0, 0, ""}}) {
        SetLocalLastWrite(file, c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_THROW(TimeTextOfPath(file), ConversionError) << c.year;
    }
    // Unlike the size, which falls back to -1, the time has no substitute value: a missing path
    // and a folder both throw.
    EXPECT_THROW(TimeTextOfPath(dir.path() + "/missing"), ConversionError);
    EXPECT_THROW(TimeTextOfPath(dir.mkdir("sub")), ConversionError);
    // That it throws is already checked above; this block is only about the message.
    try {
        TimeTextOfPath(dir.path() + "/missing");
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "日付に変換できない値が渡されました");
    }
}

TEST_F(FileFacts, TheRangeIsJudgedInLocalTime) {
    // 1979-12-31 15:00 UTC is already 1980 in Japan.
    const std::string file = dir.write("f", "");
    // 315532800 is the start of 1980 in UTC. Nine hours, or 32400 seconds, less gives this value,
    // so a range check made in UTC would wrongly refuse it.
    test::SetLastWrite(file, 315500400);
    EXPECT_EQ(TimeTextOfPath(file), "1980/01/01 00:00:00");
}

#ifndef _WIN32  // POSIX only
TEST_F(FileFacts, TheOffsetIsTheOneInForceAtTheLastWrite) {
    // Replaces the fixture's zone for this test. Summer time runs from the last Sunday in March to
    // the last Sunday in October.
    test::ScopedTimeZone europe{"CET-1CEST,M3.5.0,M10.5.0/3"};
    const std::string summer = dir.write("summer", "");
    const std::string winter = dir.write("winter", "");
    // Both files were written at 11:00 UTC, yet they read 13:00 and 12:00. Applying the offset in
    // force today to both would get one of them wrong.
    test::SetLastWrite(summer, 1025434800);  // 2002-06-30 11:00 UTC
    test::SetLastWrite(winter, 1012302000);  // 2002-01-29 11:00 UTC
    EXPECT_EQ(TimeTextOfPath(summer), "2002/06/30 13:00:00");
    EXPECT_EQ(TimeTextOfPath(winter), "2002/01/29 12:00:00");
}

// The ISO form comes from the same reading as the text: the clock time, at
// two-second steps, and the offset in force at the last write.
TEST_F(FileFacts, TheIsoTimeCarriesTheOffsetOfItsOwnReading) {
    // The sign in the zone string is the reverse of the ISO one: EST5 gives -05:00 and NST3:30
    // gives -03:30. The first case ends on an odd second, 10:05:09 local time, so both forms must
    // show 08.
    const struct {
        const char* zone;
        std::int64_t written;  // seconds since the epoch, UTC
        const char* shown;
        const char* iso;
    } cases[] = {
        {"JST-9", 1012266309, "2002/01/29 10:05:08", "2002-01-29T10:05:08+09:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1025434800, "2002/06/30 13:00:00",
         "2002-06-30T13:00:00+02:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1012302000, "2002/01/29 12:00:00",
         "2002-01-29T12:00:00+01:00"},
        {"EST5", 1012302000, "2002/01/29 06:00:00", "2002-01-29T06:00:00-05:00"},
        {"IST-5:30", 1012302000, "2002/01/29 16:30:00", "2002-01-29T16:30:00+05:30"},
        {"NST3:30", 1012302000, "2002/01/29 07:30:00", "2002-01-29T07:30:00-03:30"},
        {"UTC0", 315532800, "1980/01/01 00:00:00", "1980-01-01T00:00:00+00:00"},
    };
    const std::string file = dir.write("f", "");
    for (const auto& c : cases) {
        const test::ScopedTimeZone zone{c.zone};
        test::SetLastWrite(file, c.written);
        const quorvane::FileFacts facts = test::FactsOfPath(file).facts;
        EXPECT_EQ(facts.time, c.shown) << c.zone;
        // Must be an ASSERT, because the optional is dereferenced on the next line.
        ASSERT_TRUE(facts.localTime) << c.zone;
        EXPECT_EQ(Iso8601Text(*facts.localTime), c.iso) << c.zone;
    }
    // No time, no ISO form either, where the time is not wanted.
    test::SetLastWrite(file, 0);
    // Time 0 falls in 1970, outside the range, so converting it would throw. That nothing is
    // thrown shows the conversion is skipped when the time is not wanted.
    const quorvane::FileFacts undated =
        test::FactsOfPath(file, VersionLookup::WithFallback, {.versions = false, .time = false})
            .facts;
    EXPECT_EQ(undated.time, "");
    EXPECT_FALSE(undated.localTime);
}
#endif

// The last field is the offset in minutes. -570 has to become -09:30, with the sign written once
// and the minutes without one, and an offset of zero is written +00:00 rather than Z.
TEST(Iso8601Text, WritesTheOffsetWithItsSignAndMinutes) {
    EXPECT_EQ(Iso8601Text({2107, 12, 31, 23, 59, 58, 14 * 60}), "2107-12-31T23:59:58+14:00");
    EXPECT_EQ(Iso8601Text({1980, 1, 1, 0, 0, 0, -(9 * 60 + 30)}), "1980-01-01T00:00:00-09:30");
    EXPECT_EQ(Iso8601Text({2002, 1, 29, 9, 5, 8, 0}), "2002-01-29T09:05:08+00:00");
}

}  // namespace
}  // namespace quorvane
