/*
 * Compares recorded entry lines with the files of a directory B and checks the report line for
 * line. A record takes five lines: name, time, size and two version texts. The fixture writes
 * dated files into B, turns the lines into EntryLines and runs them through one Comparison, whose
 * resultLines stay readable after an exception. The last test leaves Comparison aside and asks
 * RecordAsItFindsItsFile which of two readings of a record to take, with a set of names standing
 * in for B.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/comparison.h"
#include "core/data_file_record.h"
#include "core/errors.h"
#include "platform/paths.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// The time zone is pinned because the expected reports spell out local times. It is declared
// first, so it is in force before the directory is made and until after the directory is gone.
class CompareDataFile : public ::testing::Test {
  protected:
    CompareDataFile() { b = dir.mkdir("b"); }

    // Dates the file 2002/01/29 at five minutes and eight seconds past the given hour, so the
    // default matches a record of 09:05:08. The returned path lets a test date the file anew.
    std::string Put(const std::string& name, const std::string& bytes, int hour = 9) {
        return dir.writeDated("b/" + name, bytes, hour);
    }

    // Works on the fixture's core and not on a local one, so that a test which catches an
    // exception can still look at the lines written before it.
    Lines Compare(const Lines& entries) {
        core.compare(ComparedSides::RecordsAgainst(EntryLines::FromLines(entries), b));
        return core.resultLines;
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string b;
    Comparison core;
};

TEST_F(CompareDataFile, NoEntryLinesGiveItsOwnSummaryAlone) {
    EXPECT_EQ(Compare({}), (Lines{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
}

TEST_F(CompareDataFile, RecordsAreComparedWithTheFilesOfB) {
    Put("same.txt", "12345");
    Put("newer.txt", "12345", 10);
    // The first file equals its record and is counted without being listed, the second is an hour
    // later, and the third is not in B and counts nowhere: 1 differing of 2 found.
    const Lines entries = {
        "same.txt",   "2002/01/29 09:05:08", "5", "", "",
        "newer.txt",  "2002/01/29 09:05:08", "5", "", "",
        "absent.txt", "2002/01/29 09:05:08", "5", "", "",
    };
    EXPECT_EQ(Compare(entries),
              (Lines{"newer.txt", "time a: 2002/01/29 09:05:08", "     b: 2002/01/29 10:05:08", "",
                     "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));
}

TEST_F(CompareDataFile, TimeTextsOfTwoYearFormatsAreAligned) {
    Put("short-year.txt", "1");
    Put("short-year-later.txt", "1", 13);
    // B's time is written with the record's two-digit year before the texts are compared. With a
    // four-digit year the first file, dated exactly as recorded, would be reported as differing
    // too, giving 2 / 2.
    const Lines entries = {
        "short-year.txt",       "02/01/29 09:05:08", "1", "", "",
        "short-year-later.txt", "02/01/29 09:05:08", "1", "", "",
    };
    EXPECT_EQ(Compare(entries),
              (Lines{"short-year-later.txt", "time a: 02/01/29 09:05:08",
                     "     b: 02/01/29 13:05:08", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2"}));
}

TEST_F(CompareDataFile, VersionsOfBAreReadWithTheFallBack) {
    const std::string path = test::CopyFixture("pe/fallback.dll", b + "/fallback.dll");
    // With time and size equal to the record's, the versions are the sole difference. The record's
    // empty texts stand on the a side, while the original file name and the company come from B's
    // file.
    test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
    // What the first-translation reader recorded: no versions at all.
    const Lines entries = {"fallback.dll", "2002/01/29 09:05:08", "4608", "", ""};
    EXPECT_EQ(Compare(entries),
              (Lines{"fallback.dll", "FALLBACK.DLL", "Fallback Co.", "prod a: ", " ver b: 2.0",
                     "file a: ", " ver b: 2.0.1", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDataFile, AnUndatableFileOfBIsTheConversionErrorNotAnAbsentFile) {
    Put("1-differs.txt", "22");
    // A comparison of two directories passes over a file of B whose time cannot be read; here the
    // same condition has to stop the run. The file sorts and is recorded second, so the block of
    // the first must survive, without a summary after it.
    test::SetLocalLastWrite(Put("2-old.txt", "1"), 1975, 1, 1, 0, 0, 0);
    const Lines entries = {"1-differs.txt", "2002/01/29 09:05:08", "1", "", "",
                           "2-old.txt",     "2002/01/29 09:05:08", "1", "", ""};
    try {
        Compare(entries);
        FAIL() << "the comparison went on";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.subject(), JoinPath(b, "2-old.txt"));
    }
    EXPECT_EQ(core.resultLines, (Lines{"1-differs.txt", "size a: 1", "     b: 2", ""}));
}

TEST_F(CompareDataFile, AnIncompleteRecordStopsWithTheIndexOfTheMissingLine) {
    Put("x.txt", "22");
    // Five lines make the whole record of x.txt, at indexes 0 to 4. The sixth, y.txt at index 5,
    // begins a record whose time would be at index 6, the index reported.
    const Lines entries = {"x.txt", "2002/01/29 09:05:08", "1", "", "", "y.txt"};
    try {
        core.compare(ComparedSides::RecordsAgainst(EntryLines::FromLines(entries), b));
        FAIL() << "no index error";
    } catch (const ListIndexError& e) {
        EXPECT_EQ(e.index(), 6u);
        EXPECT_STREQ(e.what(), "リストのインデックスが範囲を超えています (6)");
    }
    EXPECT_EQ(core.resultLines, (Lines{"x.txt", "size a: 1", "     b: 2", ""}));
}

TEST_F(CompareDataFile, EveryIncompleteLengthReportsItsOwnLineCount) {
    for (std::size_t n = 1; n <= 9; ++n) {
        // Five lines are one complete record and give no error. For the other lengths the first
        // missing index equals the line count: with 7 lines, indexes 5 and 6 begin the second
        // record and 7 is missing. The name is not in B, so a short record is an error even where
        // there is no file to compare.
        if (n == 5) continue;
        Lines entries(n, "not-there");
        Comparison fresh;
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
    // This file really exists beside B, so a lookup that followed ".." out of B would find it and
    // add it to the counts.
    dir.write("outside.txt", "outside");
    dir.mkdir("b/sub");
    Put("sub/inner.txt", "inner");
    // Of these six names just sub/inner.txt leads to a file beneath B. The parent path, "..", ".",
    // the empty name and the folder "sub" are passed over uncounted, hence 1 / 1.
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
    EXPECT_EQ(Compare(entries),
              (Lines{"sub/inner.txt", "time a: x", "     b: 02/01/29 09:05:08", "size a: 1",
                     "     b: 5", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDataFile, AMissingDirectoryBStopsBeforeAnyLine) {
    // The record is complete, so the error can come from nothing but the missing directory.
    const EntryLines records = EntryLines::FromLines({"x.txt", "t", "1", "", ""});
    EXPECT_THROW(core.compare(ComparedSides::RecordsAgainst(records, dir.path() + "/missing")),
                 UnopenedSideError);
    EXPECT_TRUE(core.resultLines.empty());
}

TEST_F(CompareDataFile, ShiftedRecordsAreComparedAllTheSame) {
    Put("x.txt", "1");
    // A record whose name line holds a time text finds nothing; values in the
    // wrong roles are listed as differences.
    const Lines entries = {"2002/01/29 09:05:08", "x.txt", "1", "", "", "x.txt", "1",
                           "2002/01/29 09:05:08", "",      ""};
    // Facts are compared and printed as texts: a size that reads like a date raises no error, and
    // the first record, finding no file, leaves the count at 1.
    EXPECT_EQ(Compare(entries), (Lines{"x.txt", "time a: 1", "     b: 02/01/29 09:05:08",
                                       "size a: 2002/01/29 09:05:08", "     b: 1", "",
                                       "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

// Each record of a data file that reads as code page 932 (and is not UTF-8)
// takes the reading that finds its file in B; B is asked of no name that
// reads alike both ways.
TEST(RecordAsItFindsItsFile, TakesTheReadingThatFindsItsFile) {
    const auto record = [](const char* name, const char* productVersion = "") {
        DataFileRecord r;
        r.name = name;
        r.facts.time = "2002/01/29 09:05:08";
        r.facts.size = "1";
        r.facts.productVersion = productVersion;
        return r;
    };
    // These bytes are not valid UTF-8, since \xcd must be followed by a continuation byte and \xde
    // is none. That decides the last case below for the converted reading.
    const std::string beta = "1.0 \xcd\xde\xb0\xc0";  // "ﾍﾞｰﾀ" in code page 932
    // The cases fix an order of choice. The written name wins if B holds it, even when it is not
    // UTF-8; next comes the converted name if B holds that one. When B holds neither, or the names
    // are equal, the written reading is taken if it is UTF-8 and the converted one otherwise.
    const struct {
        const char* what;
        DataFileRecord converted, written;
        std::set<std::string> inB;
        bool takesWritten;
    } cases[] = {
        {"a Latin-1 name B holds",
         record("M\xef\xbe\x9cLLER.DLL"),
         record("M\xdcLLER.DLL"),
         {"M\xdcLLER.DLL"},
         true},
        {"a UTF-8 name B holds",
         record("\xe7\xb9\xa7\xef\xbd\xa2.ico"),
         record("アイコン.ico"),
         {"アイコン.ico"},
         true},
        {"both names in B: as written first",
         record("\xe7\xb9\xa7\xef\xbd\xa2.ico"),
         record("アイコン.ico"),
         {"アイコン.ico", "\xe7\xb9\xa7\xef\xbd\xa2.ico"},
         true},
        {"Japanese Windows' name B holds",
         record("ﾃｽ.TXT"),
         record("\xc3\xbd.TXT"),
         {"ﾃｽ.TXT"},
         false},
        {"a UTF-8 name B lacks",
         record("\xe7\xb9\xa7\xef\xbd\xa2.ico"),
         record("アイコン.ico"),
         {},
         true},
        {"a name not UTF-8 that B lacks",
         record("設定.ini"),
         record("\x90\xdd\x92\xe8.ini"),
         {},
         false},
        {"a name alike both ways, facts in UTF-8",
         record("app.dll", "1.0 \xe7\xb9\xa7"),
         record("app.dll", "1.0 ベ"),
         {"app.dll"},
         true},
        {"a name alike both ways, facts in code page 932",
         record("app.dll", "1.0 ﾍﾞｰﾀ"),
         record("app.dll", beta.c_str()),
         {"app.dll"},
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        const DataFileRecord taken =
            RecordAsItFindsItsFile(c.converted, c.written, [&](const std::string& name) {
                asked.push_back(name);
                return c.inB.count(name) > 0;
            });
        // The choice is for the record as a whole, so the facts must come from the same reading as
        // the name. In the last two cases they are all that tells the readings apart.
        const DataFileRecord& expected = c.takesWritten ? c.written : c.converted;
        EXPECT_EQ(taken.name, expected.name) << c.what;
        EXPECT_EQ(taken.facts, expected.facts) << c.what;
        if (c.converted.name == c.written.name) {
            EXPECT_EQ(asked, std::vector<std::string>{}) << c.what;
        }
    }
}

}  // namespace
}  // namespace quorvane
