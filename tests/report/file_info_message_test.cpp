/*
 * Holds the text FileInfoMessage builds for one file to exact strings: the labels with their tabs,
 * the version values, the local date and the size. The fixture pins the time zone, gives each test
 * a temporary folder of its own and dates the files put there, so that the date line does not
 * depend on the machine's zone or on when the test runs.
 */
#include "report/file_info_message.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

class FileInfo : public ::testing::Test {
  protected:
    std::string Put(const std::string& fixture, const std::string& name) {
        return dir.copyDated("pe/" + fixture, name);
    }

    // Stands before any file is dated, because the dating functions turn local times into UTC with
    // the zone in force. A file dated under another zone would show a different hour.
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    const RegionalSettings settings = RegionalSettings::OfThisUser();
};

TEST_F(FileInfo, ShowsTwelveLabelledLines) {
    Put("first.dll", "first.dll");
    EXPECT_EQ(FileInfoMessage(dir.path(), "first.dll", settings, VersionLookup::WithFallback),
              "ﾌｧｲﾙ名:\tfirst.dll\n"
              "正式ﾌｧｲﾙ名:\tFIRST.DLL\n"
              "製品名:\t\tQuorvane Fixtures\n"
              "内部名:\t\tfirst\n"
              "会社名:\t\tQuorvane Test Co.\n"
              "著作権:\t\t(c) 2002 Quorvane\n"
              "製品ﾊﾞｰｼﾞｮﾝ:\t1.2\n"
              "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t1.2.3.4\n"
              "説明:\t\tFirst translation fixture\n"
              "ｺﾒﾝﾄ:\t\tfound at once\n"
              "\n"
              "日付:\t\t2002/01/29 09:05:08\n"
              "ﾌｧｲﾙｻｲｽﾞ:\t4608 bytes");
}

TEST_F(FileInfo, AFileWithoutVersionShowsTheLabelsAlone) {
    const std::string path = dir.write("empty.txt", "");
    test::SetLocalLastWrite(path, 2002, 1, 29, 0, 0, 0);
    // The folder ends in a slash here and in none of the other tests; both forms have to lead to
    // the file. An empty file still has a date and a size of 0 bytes.
    EXPECT_EQ(
        FileInfoMessage(dir.path() + "/", "empty.txt", settings, VersionLookup::WithFallback),
        "ﾌｧｲﾙ名:\tempty.txt\n正式ﾌｧｲﾙ名:\t\n製品名:\t\t\n内部名:\t\t\n会社名:\t\t\n著作権:\t\t\n"
        "製品ﾊﾞｰｼﾞｮﾝ:\t\nﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t\n説明:\t\t\nｺﾒﾝﾄ:\t\t\n\n日付:\t\t2002/01/29 00:00:00\n"
        "ﾌｧｲﾙｻｲｽﾞ:\t0 bytes");
}

TEST_F(FileInfo, TheReaderDecidesWhetherTheFallBackIsUsed) {
    Put("fallback.dll", "fallback.dll");
    const std::string full =
        FileInfoMessage(dir.path(), "fallback.dll", settings, VersionLookup::WithFallback);
    const std::string first =
        FileInfoMessage(dir.path(), "fallback.dll", settings, VersionLookup::FirstTranslationOnly);
    // Label and line end are both part of the text searched for, so the whole value is compared:
    // 2.0.1 with the fallback, nothing at all without it.
    EXPECT_NE(full.find("ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t2.0.1\n"), std::string::npos);
    EXPECT_NE(first.find("ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t\n"), std::string::npos);
}

TEST_F(FileInfo, AnOldFileStopsAtItsDate) {
    const std::string path = Put("first.dll", "old.dll");
    test::SetLocalLastWrite(path, 1979, 6, 1, 0, 0, 0);
    // The exception takes the place of the whole message; no text with the remaining values comes
    // back.
    EXPECT_THROW(FileInfoMessage(dir.path(), "old.dll", settings, VersionLookup::WithFallback),
                 ConversionError);
}

}  // namespace
}  // namespace quorvane
