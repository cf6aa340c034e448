// Which files take part in a comparison (the filters), and how names pair
// where letter case differs: asked to be ignored, or ignored by B's own file
// system (FAT, exFAT, an SMB share mounted on Linux).

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "core/comparison.h"
#include "core/errors.h"
#include "platform/paths.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// Tests fill the two directories, adjust the options and call Compare. Files found on one side
// alone are reported by default here, so a file that slips past a filter shows up in the lists and
// in the second pair of counts even when it has no partner.
class CompareWithFilters : public ::testing::Test {
  protected:
    CompareWithFilters() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
        options.unmatched = true;
    }

    // A file on one side: same bytes make the same file.
    void Put(const std::string& side, const std::string& relative, const std::string& bytes) {
        // writeDated takes a path relative to the temporary directory, whereas side is the full
        // path kept in a or b. Cutting off the directory's path and one separator leaves "a" or
        // "b", so side must lie directly beneath dir.
        dir.writeDated(side.substr(dir.path().size() + 1) + "/" + relative, bytes);
    }
    // Equal bytes and the same default date leave nothing to report, so such a pair raises the
    // count of common names and adds no block.
    void Same(const std::string& relative) {
        Put(a, relative, "same");
        Put(b, relative, "same");
    }

    // Options are handed over anew at each call because tests change them between comparisons. The
    // core is cleared as well, so the lines returned belong to this comparison alone and not to an
    // earlier one in the same test.
    Lines Compare(const ComparedSides& sides) {
        core.setOptions(options);
        core.clear();
        core.compare(sides);
        return core.resultLines;
    }
    Lines Compare() { return Compare(ComparedSides::Directories(a, b)); }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a, b;
    ComparisonOptions options;
    Comparison core;
};

TEST_F(CompareWithFilters, FilesLeftOutCountNowhereOnEitherSideAndExclusionsWin) {
    Put(a, "app.dll", "1");
    Put(b, "app.dll", "22");
    Put(a, "app.pdb", "1");
    Put(b, "app.pdb", "22");
    Put(b, "extra.pdb", "1");
    Put(b, "new.dll", "1");
    Put(a, "old.dll", "1");
    Same("readme.txt");
    // The arguments are the patterns to take, the patterns to leave out, and whether letter case
    // is ignored. app.pdb matches both lists and is left out; readme.txt matches neither and is
    // left out too, because the first list is not empty.
    options.filter = NameFilter({"*.dll", "*.pdb"}, {"*.pdb"}, false);
    EXPECT_EQ(Compare(), (Lines{"app.dll", "size a: 1", "     b: 2", "", "Aにだけあるﾌｧｲﾙ",
                                "old.dll", "", "Bにだけあるﾌｧｲﾙ", "new.dll", "",
                                "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1", "Aにだけ / Bにだけ", "1 / 1"}));
    // A holds four files, but just app.dll and old.dll pass the filter.
    EXPECT_EQ(core.counts().filesOfA, 2);
}

TEST_F(CompareWithFilters,
       UnderRecursionAPatternMatchesTheNameOrThePathAndFoldersLeftOutAreNotEntered) {
    for (const char* path :
         {"top.log", "keep.txt", "sub/keep.txt", "sub/skip.log", "sub/deeper/skip.log",
          "cache/x.bin", "sub/cache/y.bin", "logs/keep.txt"})
        Put(a, path, "1");
    // B's copies are a byte longer, so each pair that takes part must appear as a block of its
    // own. only-b.bin has no partner: were sub/cache entered, it would turn the closing 0 / 0 into
    // 0 / 1.
    for (const char* path :
         {"top.log", "keep.txt", "sub/keep.txt", "sub/skip.log", "sub/deeper/skip.log",
          "cache/x.bin", "sub/cache/y.bin", "sub/cache/only-b.bin", "logs/keep.txt"})
        Put(b, path, "22");
    options.recursive = true;
    // "cache" leaves out every folder of that name; "sub/*.log" the logs of sub only.
    options.filter = NameFilter({}, {"cache", "sub/*.log"}, false);
    const Lines expected = {"keep.txt",
                            "size a: 1",
                            "     b: 2",
                            "",
                            "logs/keep.txt",
                            "size a: 1",
                            "     b: 2",
                            "",
                            "sub/deeper/skip.log",
                            "size a: 1",
                            "     b: 2",
                            "",
                            "sub/keep.txt",
                            "size a: 1",
                            "     b: 2",
                            "",
                            "top.log",
                            "size a: 1",
                            "     b: 2",
                            "",
                            "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数",
                            "5 / 5",
                            "Aにだけ / Bにだけ",
                            "0 / 0"};
    EXPECT_EQ(Compare(), expected);
#ifndef _WIN32
    // A folder left out is never opened: one that nobody may read is no error.
    for (const std::string& side : {a, b}) {
        // Mode 0 makes opening the folder fail for an ordinary user. The sides themselves and the
        // temporary directory get 0755, so that user can still reach and list everything else.
        ASSERT_EQ(chmod((side + "/cache").c_str(), 0), 0);
        ASSERT_EQ(chmod((side + "/sub/cache").c_str(), 0), 0);
        ASSERT_EQ(chmod(side.c_str(), 0755), 0);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    // Root passes over permission bits, so the comparison has to run without root for the closed
    // folders to matter. The outcome travels back as one string, with an error's text in place of
    // the report if one is raised.
    const std::string asNobody = test::RunWithoutRoot([&] {
        std::string text;
        try {
            for (const auto& line : Compare()) text += line + "\n";
        } catch (const QuorvaneError& e) {
            text = std::string(e.what()) + ": " + e.reason();
        }
        return text;
    });
    std::string expectedText;
    for (const auto& line : expected) expectedText += line + "\n";
    EXPECT_EQ(asNobody, expectedText);
    // Without the filter, the same folders stop the comparison.
    options.filter = NameFilter({}, {"sub/*.log"}, false);
    // This is the counter-check: it shows that the folders really were unreadable, so the success
    // above is owed to the filter. An inner catch turns the expected DirectoryError into text that
    // differs from "no error".
    EXPECT_NE(test::RunWithoutRoot([&] {
                  try {
                      Compare();
                  } catch (const DirectoryError& e) {
                      return std::string(e.what());
                  }
                  return std::string("no error");
              }),
              "no error");
#endif
}

TEST_F(CompareWithFilters, ADataFilesRecordsAreLeftOutAsAWalkWouldLeaveTheirFiles) {
    Put(b, "app.dll", "22");
    Put(b, "app.pdb", "22");
    Put(b, "logs/a.log", "22");
    Put(b, "logs/new.log", "1");
    Put(b, "new.dll", "1");
    const Lines records = {"app.dll",    "2002/01/29 09:05:08", "1", "", "",
                           "app.pdb",    "2002/01/29 09:05:08", "1", "", "",
                           "logs/a.log", "2002/01/29 09:05:08", "1", "", "",
                           "gone.pdb",   "2002/01/29 09:05:08", "1", "", ""};
    const EntryLines entries = EntryLines::FromLines(records);
    // The filter is applied to the records themselves, not just to B's files. logs/a.log goes
    // because a folder in its path is left out. gone.pdb is missing from B, yet it does not count
    // as being in the data file alone, hence 0 / 1 at the end.
    options.filter = NameFilter({}, {"logs", "*.pdb"}, false);
    EXPECT_EQ(Compare(ComparedSides::RecordsAgainst(entries, b)),
              (Lines{"app.dll", "size a: 1", "     b: 2", "", "Bにだけあるﾌｧｲﾙ", "new.dll", "",
                     "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1", "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ", "0 / 1"}));
    // One record of four passes the filter; filesOfA counts records here as it counts files in a
    // comparison of directories.
    EXPECT_EQ(core.counts().filesOfA, 1);
}

#ifndef _WIN32  // Windows pairs names whatever their case, always
TEST_F(CompareWithFilters, IgnoringLetterCasePairsEachNameWithBsOwnSpellingOfIt) {
    Put(a, "Setup.exe", "1");
    Put(b, "SETUP.EXE", "22");
    Put(a, "Sub/Data.bin", "1");
    Put(b, "SUB/data.BIN", "1");
    // B holds two spellings: the very one pairs, the other is B's alone.
    Same("readme.txt");
    Put(b, "README.TXT", "1");
    options.recursive = true;
    const Lines heeded = Compare();
    // With letter case heeded, readme.txt is the one common name. Setup.exe and Sub/Data.bin
    // appear under A in their own spelling and again under B in B's, which makes 2 / 3.
    EXPECT_EQ(heeded, (Lines{"Aにだけあるﾌｧｲﾙ", "Setup.exe", "Sub/Data.bin", "", "Bにだけあるﾌｧｲﾙ",
                             "README.TXT", "SETUP.EXE", "SUB/data.BIN", "",
                             "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 1", "Aにだけ / Bにだけ", "2 / 3"}));
    options.ignoreCase = true;
    // Now all three files of A find a partner, the folder part of Sub/Data.bin included, and
    // Setup.exe is the one that differs: 1 / 3. Blocks are headed by A's spelling.
    EXPECT_EQ(Compare(),
              (Lines{"Setup.exe", "size a: 1", "     b: 2", "", "Bにだけあるﾌｧｲﾙ", "README.TXT", "",
                     "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 3", "Aにだけ / Bにだけ", "0 / 1"}));
    // Patterns ignore it too.
    options.filter = NameFilter({}, {"*.EXE", "sub"}, true);
    // "*.EXE" removes Setup.exe and SETUP.EXE alike, and "sub" both spellings of the folder. The
    // readme.txt pair and B's second spelling remain.
    EXPECT_EQ(Compare(), (Lines{"Bにだけあるﾌｧｲﾙ", "README.TXT", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数",
                                "0 / 1", "Aにだけ / Bにだけ", "0 / 1"}));
    // A data file's records as well.
    options.filter = NameFilter();
    // The recorded names are spelled as neither side's files are, and both still find their
    // partner. No record names a readme, so both of B's spellings are now its own.
    const EntryLines entries =
        EntryLines::FromLines({"setup.exe", "2002/01/29 09:05:08", "1", "", "", "sub/DATA.bin",
                               "2002/01/29 09:05:08", "1", "", ""});
    EXPECT_EQ(Compare(ComparedSides::RecordsAgainst(entries, b)),
              (Lines{"setup.exe", "size a: 1", "     b: 2", "", "Bにだけあるﾌｧｲﾙ", "README.TXT",
                     "readme.txt", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 2", "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ",
                     "0 / 2"}));
}

// B on exFAT: the system's lookup finds A's "Setup.exe" as B's "SETUP.EXE".
TEST(CompareWithACaseInsensitiveB, AFileOfBThatWasPairedIsNeverAlsoOnlyInB) {
    // A folder of this kind may not be available where the test runs. An empty path says so, and
    // the test is skipped with the reason instead of failing.
    const test::CaseInsensitiveFolder mounted;
    if (mounted.path().empty())
        GTEST_SKIP() << "no folder that ignores letter case: " << mounted.whyNot();
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = mounted.path();
    for (const char* path : {"Setup.exe", "Sub/Data.bin", "only-a.txt"})
        dir.writeDated("a/" + std::string(path), "same");
    // B lies outside the temporary directory, so its files are written and dated step by step
    // here, with the bytes and the time that writeDated gives A's files.
    for (const char* path : {"SETUP.EXE", "SUB/DATA.BIN", "only-b.txt"}) {
        const std::string file = b + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        test::WriteBytes(file, {'s', 'a', 'm', 'e'});
        test::SetLocalLastWrite(file, 2002, 1, 29, 9, 5, 8);
    }
    Comparison core;
    // ignoreCase stays unset, so names are paired by the file system's own lookup and not by the
    // option.
    ComparisonOptions options;
    options.unmatched = true;
    options.recursive = true;
    core.setOptions(options);
    core.compare(ComparedSides::Directories(a, b));
    // A's Setup.exe and Sub/Data.bin open B's SETUP.EXE and SUB/DATA.BIN. If B's leftovers were
    // found by comparing spellings, those two would be listed a second time and the last count
    // would be 1 / 3.
    EXPECT_EQ(core.resultLines,
              (Lines{"Aにだけあるﾌｧｲﾙ", "only-a.txt", "", "Bにだけあるﾌｧｲﾙ", "only-b.txt", "",
                     "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 2", "Aにだけ / Bにだけ", "1 / 1"}));
    // A data file's records name them as A does.
    core.clear();
    const EntryLines entries =
        EntryLines::FromLines({"Setup.exe", "2002/01/29 09:05:08", "4", "", "", "Sub/Data.bin",
                               "2002/01/29 09:05:08", "4", "", ""});
    core.compare(ComparedSides::RecordsAgainst(entries, b));
    EXPECT_EQ(core.resultLines, (Lines{"Bにだけあるﾌｧｲﾙ", "only-b.txt", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数",
                                       "0 / 2", "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ", "0 / 1"}));
}
#endif

}  // namespace
}  // namespace quorvane
