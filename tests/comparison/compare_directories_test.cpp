/*
 * Compares two real folders, a and b, and expects the exact report: blocks for differing pairs in
 * name order, then the count of differing and same-name files. Tests lay out files with fixed
 * local times, run the core, and read the report, the counters or the exception. The core lives as
 * long as one test and its counters add up over runs, so the Compare helper clears it first, while
 * tests that call the core directly see what has gathered. Cases that need permissions, FIFOs,
 * links or control characters in names are built for POSIX only.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/comparison.h"
#include "core/errors.h"
#include "platform/paths.h"
#include "reporting_comparison.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
using test::SetLocalLastWrite;

class CompareDirectories : public ::testing::Test {
  protected:
    // dir is declared before a and b and so is ready here. Both folders start empty.
    CompareDirectories() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
    }

    // The same file on both sides, written at the same moment.
    void Same(const std::string& name, const std::string& bytes = "same") {
        Put(a, name, bytes, 2002, 1, 29, 9, 5, 8);
        Put(b, name, bytes, 2002, 1, 29, 9, 5, 8);
    }

    // Returns the path written. The default moment is the one Same uses, so two Puts without a
    // time differ in their bytes at most.
    static std::string Put(const std::string& in, const std::string& name, const std::string& bytes,
                           int y = 2002, int mo = 1, int d = 29, int h = 9, int mi = 5, int s = 8) {
        const std::string path = in + "/" + name;
        test::WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        // Must come after the write, which would set the time to now.
        SetLocalLastWrite(path, y, mo, d, h, mi, s);
        return path;
    }

    // Takes the hour alone, since one hour is enough to make two times differ. The default of 9
    // gives the same moment as Put.
    static std::string PutFixture(const std::string& in, const std::string& fixture,
                                  const std::string& name, int h = 9) {
        const std::string path = test::CopyFixture("pe/" + fixture, in + "/" + name);
        SetLocalLastWrite(path, 2002, 1, 29, h, 5, 8);
        return path;
    }

    Lines Compare(const std::string& from, const std::string& to) {
        // Without this the lines and counts of an earlier call would be part of the result, and
        // tests that compare twice, such as the one on final separators, would fail.
        core.clear();
        core.compare(ComparedSides::Directories(from, to));
        return core.report;
    }
    Lines Compare() { return Compare(a, b); }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a, b;
    test::ReportingComparison core;
};

TEST_F(CompareDirectories, ADirectoryAgainstItselfListsNoFile) {
    Same("one.txt");
    Same("two.dll");
    dir.mkdir("a/sub");
    // The folder a/sub is no file and is not counted, so two pairs remain.
    EXPECT_EQ(Compare(a, a), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 2"}));
    EXPECT_EQ(core.counts().sameName, 2);
    EXPECT_EQ(core.counts().differing, 0);
}

TEST_F(CompareDirectories, TwoEmptyDirectoriesGiveTheSummaryAlone) {
    EXPECT_EQ(Compare(), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 0"}));
}

TEST_F(CompareDirectories, AFinalSeparatorMakesNoDifference) {
    Put(a, "x.txt", "1");
    Put(b, "x.txt", "22");
    const Lines plain = Compare(a, b);
    EXPECT_EQ(Compare(a + "/", b + "/"), plain);
    EXPECT_EQ(Compare(a, b + "/"), plain);
    // One block of four lines (name, two sizes, an empty line) and two summary lines. This shows
    // that the runs compared above did list the difference.
    EXPECT_EQ(plain.size(), 6u);
}

TEST_F(CompareDirectories, OnlyFilesBothSidesHoldAreCompared) {
    Put(a, "only-a.txt", "1");
    Put(b, "only-b.txt", "1");
    dir.mkdir("a/dir-in-a");
    Put(b, "dir-in-a", "a file in b");
    Put(a, "dir-in-b", "a file in a");
    dir.mkdir("b/dir-in-b");
    Put(a, ".hidden", "1");
    Put(b, ".hidden", "22");
    // A name that is a file on one side and a folder on the other makes no pair, whichever side
    // has the folder. Names with a leading dot are compared like others.
    EXPECT_EQ(Compare(),
              (Lines{".hidden", "size a: 1", "     b: 2", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDirectories, PairsComeInTheOrderTimeSizeProductFile) {
    PutFixture(a, "first.dll", "lib.dll", 9);
    const std::string newer = PutFixture(b, "first_v2.dll", "lib.dll", 10);
    {
        auto bytes = test::ReadBytes(newer);
        bytes.resize(bytes.size() + 10, 0);  // trailing data changes the size, not the resource
        test::WriteBytes(newer, bytes);
        // Writing the longer file reset its time, so it is dated again, one hour after A's.
        SetLocalLastWrite(newer, 2002, 1, 29, 10, 5, 8);
    }
    // All four facts differ, so the block shows its full order. The size of B is 4608 + 10 = 4618,
    // and the two lines under the name come from B's version resource.
    EXPECT_EQ(Compare(),
              (Lines{"lib.dll", "FIRST.DLL", "Quorvane Test Co. (new)",
                     "time a: 2002/01/29 09:05:08", "     b: 2002/01/29 10:05:08", "size a: 4608",
                     "     b: 4618", "prod a: 1.2", " ver b: 1.3", "file a: 1.2.3.4",
                     " ver b: 1.2.3.5", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(CompareDirectories, VersionsOnOneSideOnly) {
    PutFixture(a, "first.dll", "in-a.dll");
    PutFixture(b, "noversion.dll", "in-a.dll");
    PutFixture(a, "noversion.dll", "in-b.dll");
    PutFixture(b, "first.dll", "in-b.dll");
    // The original name and company are taken from B. The first block lacks them because B's file
    // has no versions; the second has them although A's file has none.
    EXPECT_EQ(Compare(), (Lines{"in-a.dll",
                                "size a: 4608",
                                "     b: 3584",
                                "prod a: 1.2",
                                " ver b: ",
                                "file a: 1.2.3.4",
                                " ver b: ",
                                "",
                                "in-b.dll",
                                "FIRST.DLL",
                                "Quorvane Test Co.",
                                "size a: 3584",
                                "     b: 4608",
                                "prod a: ",
                                " ver b: 1.2",
                                "file a: ",
                                " ver b: 1.2.3.4",
                                "",
                                "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数",
                                "2 / 2"}));
}

TEST_F(CompareDirectories, ASideThatCannotBeOpenedStopsBeforeAnyLine) {
    Same("x.txt");
    const std::string plainFile = Put(dir.path(), "plain-file", "x");
    // Each side in turn is a missing path and a plain file. The other side is good, so the message
    // can be checked for naming the right one.
    const std::vector<std::pair<std::string, std::string>> sides = {
        {dir.path() + "/missing", b}, {plainFile, b}, {a, dir.path() + "/missing"}, {a, plainFile}};
    for (const auto& [from, to] : sides) {
        core.clear();
        try {
            core.compare(ComparedSides::Directories(from, to));
            ADD_FAILURE() << from << " against " << to << " was compared";
        } catch (const UnopenedSideError& e) {
            // from equals a just in the last two pairs, where the bad side is to.
            EXPECT_EQ(e.what(), "ディレクトリ " + (from == a ? to : from) + " は開けません");
        }
        EXPECT_TRUE(core.report.empty()) << from << " against " << to;
    }
}

#ifndef _WIN32  // POSIX only
TEST_F(CompareDirectories, AnUnreadableFileHasSizeMinusOne) {
    Same("locked.txt", "1234");
    // Mode 0 forbids opening the file, but its time can still be read through the folder. The
    // times agree, so the size is the one difference.
    chmod((b + "/locked.txt").c_str(), 0);
    test::OpenForEveryone(dir);
    // Root may read a file whatever its mode, so the comparison has to run without root's rights
    // for the size to become -1.
    const std::string report = test::RunWithoutRoot([&] {
        std::string out;
        for (const auto& line : Compare()) out += line + "\n";
        return out;
    });
    EXPECT_EQ(report, "locked.txt\nsize a: 4\n     b: -1\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n");
}

TEST_F(CompareDirectories, FilesThatCouldNotBeReadAreToldToTheCallerEvenWhenTheyCompareEqual) {
    // Neither side can be read: both sizes are -1 and no version can be read,
    // so the pair looks the same; the caller still learns of both files.
    PutFixture(a, "first.dll", "app.dll");
    // The two fixtures differ in their versions. The pair passes as equal below just because
    // neither can be read.
    PutFixture(b, "first_v2.dll", "app.dll");
    Same("open.txt");
    chmod((a + "/app.dll").c_str(), 0);
    chmod((b + "/app.dll").c_str(), 0);
    test::OpenForEveryone(dir);
    const std::string told = test::RunWithoutRoot([&] {
        std::string out;
        for (const auto& line : Compare()) out += line + "\n";
        for (const auto& file : core.unreadableFiles)
            out += (file.side == Side::A ? "A " : "B ") + file.path + ": " + file.reason + "\n";
        return out;
    });
    // app.dll and open.txt are both counted as same-name files, and neither as differing.
    EXPECT_EQ(told, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 2\nA " + a + "/app.dll: Permission denied\nB " +
                        b + "/app.dll: Permission denied\n");
}
#endif

TEST_F(CompareDirectories, AnUndatableFileOfBStopsTheComparisonAsOneOfADoes) {
    // These years lie directly outside 1980 to 2107, the span of a DOS date.
    for (int year : {1979, 2108}) {
        Put(a, "1-differs.txt", "1");
        Put(b, "1-differs.txt", "22");
        Put(a, "2-old.txt", "1");
        Put(b, "2-old.txt", "1", year, 12, 31, 12, 0, 0);
        Same("3-never-reached.txt");
        // Clears the lines but not the counters. That is enough here, as both runs stop before a
        // summary could show the counts.
        core.report.clear();
        try {
            core.compare(ComparedSides::Directories(a, b));
            ADD_FAILURE() << year << ": the comparison went on";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.subject(), JoinPath(b, "2-old.txt"));
        }
        EXPECT_EQ(core.report, (Lines{"1-differs.txt", "size a: 1", "     b: 2", ""})) << year;
    }
}

TEST_F(CompareDirectories, WithoutTheTimeAmongTheFactsUndatableFilesAreComparedByTheRest) {
    Put(a, "old.txt", "1", 1975, 1, 1, 0, 0, 0);
    Put(b, "old.txt", "22", 1975, 1, 1, 0, 0, 0);
    Put(a, "new.txt", "1");
    Put(b, "new.txt", "1", 2110, 1, 1, 0, 0, 0);
    Put(b, "only-in-b.txt", "1", 1975, 1, 1, 0, 0, 0);
    ComparisonOptions options;
    options.facts = kSizeFact;
    options.unmatched = true;
    core.setOptions(options);
    SystemError error;
    core.compare(ComparedSides::Directories(a, b));
    // old.txt differs in size and new.txt does not, which gives 1 / 2. The file that B alone holds
    // is named from the listing, and its 1975 date does no harm.
    EXPECT_EQ(core.report,
              (Lines{"old.txt", "size a: 1", "     b: 2", "", "Bにだけあるﾌｧｲﾙ", "only-in-b.txt",
                     "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 2", "Aにだけ / Bにだけ", "0 / 1"}));
}

TEST_F(CompareDirectories, AFileOfABefore1980StopsTheComparisonKeepingItsBlocks) {
    Put(a, "1-differs.txt", "1");
    Put(b, "1-differs.txt", "22");
    Put(a, "2-old.txt", "1", 1979, 12, 31, 12, 0, 0);
    Put(b, "2-old.txt", "1");
    Same("3-never-reached.txt");
    try {
        core.compare(ComparedSides::Directories(a, b));
        FAIL() << "the comparison went on";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "日付に変換できない値が渡されました");
    }
    EXPECT_EQ(core.report, (Lines{"1-differs.txt", "size a: 1", "     b: 2", ""}));
    // The pair that failed was already counted as a same-name file when its time was converted,
    // and the third pair was not reached: 2 and 1.
    EXPECT_EQ(core.counts().sameName, 2);
    EXPECT_EQ(core.counts().differing, 1);
}

TEST_F(CompareDirectories, AnOldFileOfAWithoutAPartnerIsNeverRead) {
    Put(a, "old.txt", "1", 1975, 1, 1, 0, 0, 0);
    Same("x.txt");
    // A conversion error here would mean that the time of a file without a partner had been
    // converted.
    EXPECT_EQ(Compare(), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 1"}));
}

#ifndef _WIN32  // POSIX only
TEST_F(CompareDirectories, FifosNeitherBlockNorCount) {
    ASSERT_EQ(mkfifo((a + "/pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((b + "/pipe").c_str(), 0644), 0);
    // A FIFO in b under the name of a regular file in a. Opening a FIFO to read normally waits for
    // a writer, so a comparison that did so would hang.
    ASSERT_EQ(mkfifo((b + "/x.txt").c_str(), 0644), 0);
    Put(a, "x.txt", "1");
    EXPECT_EQ(Compare(), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 0"}));
}

TEST_F(CompareDirectories, LinksCountAsWhatTheyPointTo) {
    Same("target.txt");
    Put(dir.path(), "outside.txt", "other", 2002, 1, 29, 9, 5, 8);
    ASSERT_EQ(symlink((dir.path() + "/outside.txt").c_str(), (b + "/linked.txt").c_str()), 0);
    Put(a, "linked.txt", "other");
    ASSERT_EQ(symlink("nowhere", (a + "/dangling").c_str()), 0);
    Put(b, "dangling", "x");
    // linked.txt matches by the bytes and time of the link's target, not by those of the link. The
    // dangling link has no target and makes no pair, so target.txt and linked.txt are the two
    // counted.
    EXPECT_EQ(Compare(), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 2"}));
}
#endif

TEST_F(CompareDirectories, TheCountersAddUpUntilTheCallerResetsThem) {
    Put(a, "x.txt", "1");
    Put(b, "x.txt", "22");
    // Calls the core directly, because the Compare helper would clear the counters between the
    // runs. Each run adds 1 / 1.
    core.compare(ComparedSides::Directories(a, b));
    core.compare(ComparedSides::Directories(a, b));
    EXPECT_EQ(core.report.back(), "2 / 2");
}

#ifndef _WIN32  // POSIX only
TEST_F(CompareDirectories, NamesAreUsedUnchangedAndShownWithoutControlCharacters) {
    Put(a, " padded name ", "1");
    Put(b, " padded name ", "22");
    Put(a, "tab\tand\nnewline", "1");
    Put(b, "tab\tand\nnewline", "22");
    Put(a, "evil\x1b]0;title\x07\x7f.txt", "1");
    Put(b, "evil\x1b]0;title\x07\x7f.txt", "22");
    const Lines lines = Compare();
    // Three blocks of four lines and two summary lines. The blocks start at 0, 4 and 8, as a space
    // sorts before "e" and "e" before "t".
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], " padded name ");
    // Each control character becomes one space, so the BEL and DEL before ".txt" leave two.
    EXPECT_EQ(lines[4], "evil ]0;title  .txt");
    EXPECT_EQ(lines[8], "tab and newline");
    EXPECT_EQ(lines.back(), "3 / 3");
}
#endif

TEST_F(CompareDirectories, VersionValuesCannotForgeLinesOrDriveATerminal) {
    // B's original file name holds line breaks and a summary of its own, its
    // company name escape sequences, its file version a tab and a DEL.
    test::CopyFixture("pe/first.dll", a + "/x.dll");
    test::CopyFixture("pe/forged.dll", b + "/x.dll");
    test::SetLocalLastWrite(a + "/x.dll", 2002, 1, 29, 9, 5, 8);
    test::SetLocalLastWrite(b + "/x.dll", 2002, 1, 29, 9, 5, 8);
    // The line breaks in B's original name turn into spaces, four for the first two breaks, so the
    // false summary stays inside one line of the block.
    EXPECT_EQ(Compare(),
              (Lines{"x.dll", "FORGED.DLL    差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数  0 / 1",
                     "]0;owned  [31mRed Co. [0m", "prod a: 1.2", " ver b: 6.6", "file a: 1.2.3.4",
                     " ver b: 6.6.6.6 TAB ", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
    // The values themselves are kept as read: only the report's lines mend them.
    struct Found : ComparisonSink {
        void difference(const FileDifference& difference) override { found.push_back(difference); }
        void summary(const ComparisonSummary&) override {}
        std::vector<FileDifference> found;
    } sink;
    // Takes the place of the text sink, so the next run delivers its differences here as values.
    // The sink must live until that run ends.
    core.setSink(&sink);
    core.compare(ComparedSides::Directories(a, b));
    ASSERT_EQ(sink.found.size(), 1u);
    EXPECT_EQ(sink.found[0].originalFilenameB,
              "FORGED.DLL\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n0 / 1");
}

}  // namespace
}  // namespace quorvane
