/*
 * Holds recorded entry lines against real files in a temporary folder b and expects exact report
 * lines. A plain record is five lines: name, time, size, product version, file version. A test
 * writes dated files into b and passes its lines to the core, whose report then holds a block for
 * a differing file and a two-line summary at the end. Where a comparison must fail, the tests
 * check the exception and also what the report held by then.
 */
#include <gtest/gtest.h>

#include "core/comparison.h"
#include "core/errors.h"
#include "platform/paths.h"
#include "reporting_comparison.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

class CompareDataFile : public ::testing::Test {
  protected:
    CompareDataFile() { b = dir.mkdir("b"); }

    std::string Put(const std::string& name, const std::string& bytes, int hour = 9) {
        return dir.writeDated("b/" + name, bytes, hour);
    }

    Lines Compare(const Lines& entries) {
        // Nothing is cleared here, so a second call in one test would return the first call's
        // lines as well.
        core.compare(ComparedSides::RecordsAgainst(EntryLines::FromLines(entries), b));
        return core.report;
    }

    // Declared first, so the zone is in force before any file is dated. Recorded times are local
    // texts and would not match under another zone.
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string b;
    test::ReportingComparison core;
};

TEST_F(CompareDataFile, NoEntryLinesGiveItsOwnSummaryAlone) {
    EXPECT_EQ(Compare({}), (Lines{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
}

TEST_F(CompareDataFile, RecordsAreComparedWithTheFilesOfB) {
    Put("same.txt", "12345");
    Put("newer.txt", "12345", 10);
    const Lines entries = {
        "same.txt",   "2002/01/29 09:05:08", "5", "", "",
        "newer.txt",  "2002/01/29 09:05:08", "5", "", "",
        "absent.txt", "2002/01/29 09:05:08", "5", "", "",
    };
    // absent.txt has no file in b and is not counted, and same.txt agrees in full, which leaves 1
    // differing of 2.
    EXPECT_EQ(Compare(entries),
              (Lines{"newer.txt", "time a: 2002/01/29 09:05:08", "     b: 2002/01/29 10:05:08", "",
                     "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));
}

TEST_F(CompareDataFile, TimeTextsOfTwoYearFormatsAreAligned) {
    Put("short-year.txt", "1");
    Put("short-year-later.txt", "1", 13);
    const Lines entries = {
        "short-year.txt",       "02/01/29 09:05:08", "1", "", "",
        "short-year-later.txt", "02/01/29 09:05:08", "1", "", "",
    };
    // B's 2002 time takes the two-digit year of the recorded text. Without that, short-year.txt
    // would be listed although the moment is the same.
    EXPECT_EQ(Compare(entries),
              (Lines{"short-year-later.txt", "time a: 02/01/29 09:05:08",
                     "     b: 02/01/29 13:05:08", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));
}

TEST_F(CompareDataFile, VersionsOfBAreReadWithTheFallBack) {
    const std::string path = test::CopyFixture("pe/fallback.dll", b + "/fallback.dll");
    // Time and size agree with the record, so the versions alone make the block.
    test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
    // What the first-translation reader recorded: no versions at all.
    const Lines entries = {"fallback.dll", "2002/01/29 09:05:08", "4608", "", ""};
    EXPECT_EQ(Compare(entries),
              (Lines{"fallback.dll", "FALLBACK.DLL", "Fallback Co.", "prod a: ", " ver b: 2.0",
                     "file a: ", " ver b: 2.0.1", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDataFile, AnUndatableFileOfBIsTheConversionErrorNotAnAbsentFile) {
    Put("1-differs.txt", "22");
    test::SetLocalLastWrite(Put("2-old.txt", "1"), 1975, 1, 1, 0, 0, 0);
    const Lines entries = {"1-differs.txt", "2002/01/29 09:05:08", "1", "", "",
                           "2-old.txt",     "2002/01/29 09:05:08", "1", "", ""};
    try {
        Compare(entries);
        FAIL() << "the comparison went on";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.subject(), JoinPath(b, "2-old.txt"));
    }
    // The block found before the failure stays in the report, and no summary follows it.
    EXPECT_EQ(core.report, (Lines{"1-differs.txt", "size a: 1", "     b: 2", ""}));
}

TEST_F(CompareDataFile, AnIncompleteRecordStopsWithTheIndexOfTheMissingLine) {
    Put("x.txt", "22");
    const Lines entries = {"x.txt", "2002/01/29 09:05:08", "1", "", "", "y.txt"};
    try {
        core.compare(ComparedSides::RecordsAgainst(EntryLines::FromLines(entries), b));
        FAIL() << "no index error";
    } catch (const ListIndexError& e) {
        // The six lines have indexes 0 to 5. The second record has its name at 5 and lacks its
        // time at 6.
        EXPECT_EQ(e.index(), 6u);
        EXPECT_STREQ(e.what(), "リストのインデックスが範囲を超えています (6)");
    }
    EXPECT_EQ(core.report, (Lines{"x.txt", "size a: 1", "     b: 2", ""}));
}

TEST_F(CompareDataFile, EveryIncompleteLengthReportsItsOwnLineCount) {
    for (std::size_t n = 1; n <= 9; ++n) {
        // Five lines make one whole record, which is no error. With 7 lines, the first record is
        // complete and the second breaks off at index 7.
        if (n == 5) continue;
        Lines entries(n, "not-there");
        test::ReportingComparison fresh;
        try {
            fresh.compare(ComparedSides::RecordsAgainst(EntryLines::FromLines(entries), b));
            ADD_FAILURE() << n << " lines gave no error";
        } catch (const ListIndexError& e) {
            EXPECT_EQ(e.index(), n);
        }
    }
}

// A name with "/" (save -r writes them) is looked up beneath B whoever
// compares: the window and the command line find the same files.
TEST_F(CompareDataFile, NamesOfSubfoldersAreFoundBeneathBAndNoNameLeavesB) {
    // The file really exists next to b, so following "../" would find it and raise the counts.
    dir.write("outside.txt", "outside");
    dir.mkdir("b/sub");
    Put("sub/inner.txt", "inner");
    const Lines entries = {
        "../outside.txt",
        "x",
        "1",
        "",
        "",
        "sub/inner.txt",
        "x",
        "1",
        "",
        "",
        "..",
        "x",
        "1",
        "",
        "",
        ".",
        "x",
        "1",
        "",
        "",
        "",
        "x",
        "1",
        "",
        "",
        "sub",
        "x",
        "1",
        "",
        "",
    };
    // Of the six names only sub/inner.txt counts: the others lead outside b, name a folder or are
    // empty.
    EXPECT_EQ(Compare(entries),
              (Lines{"sub/inner.txt", "time a: x", "     b: 02/01/29 09:05:08", "size a: 1",
                     "     b: 5", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDataFile, AMissingDirectoryBStopsBeforeAnyLine) {
    const EntryLines records = EntryLines::FromLines({"x.txt", "t", "1", "", ""});
    EXPECT_THROW(core.compare(ComparedSides::RecordsAgainst(records, dir.path() + "/missing")),
                 UnopenedSideError);
    EXPECT_TRUE(core.report.empty());
}

TEST_F(CompareDataFile, ShiftedRecordsAreComparedAllTheSame) {
    Put("x.txt", "1");
    // A record whose name line holds a time text finds nothing; values in the
    // wrong roles are listed as differences.
    const Lines entries = {"2002/01/29 09:05:08", "x.txt", "1", "", "", "x.txt", "1",
                           "2002/01/29 09:05:08", "",      ""};
    // The first record looks for a file named like a time and is passed over. The second has "1"
    // as its time and a time as its size, and both are shown as they stand.
    EXPECT_EQ(Compare(entries), (Lines{"x.txt", "time a: 1", "     b: 02/01/29 09:05:08",
                                       "size a: 2002/01/29 09:05:08", "     b: 1", "",
                                       "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

}  // namespace
}  // namespace quorvane
