// The comparison of data files that record each file's SHA-256: by the
// recorded hash, reading only B's files; contents asked of records without
// hashes are an error.

#include <gtest/gtest.h>

#include "core/comparison.h"
#include "core/data_file_reader.h"
#include "core/errors.h"
#include "reporting_comparison.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

using test::kSha256OfAbc;
using test::kSha256OfAbd;

class ComparedByRecordedHash : public ::testing::Test {
  protected:
    // The recorded times are local to this zone. Under another one the times would differ too and
    // add lines to the blocks.
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
};

TEST_F(ComparedByRecordedHash, ComparesByTheRecordedHashReadingOnlyB) {
    const std::string b = dir.mkdir("b");
    dir.writeDated("b/changed.txt", "abd");
    dir.writeDated("b/same.txt", "abc");
    dir.writeDated("b/longer.txt", "abcd");
    const std::string hash(kSha256OfAbc);
    // Six lines to a record here, the sixth being the hash. All three record the hash and size of
    // "abc", so the outcome depends on B's bytes alone.
    const EntryLines records =
        EntryLines::FromLines({"changed.txt", "2002/01/29 09:05:08", "3", "", "", hash,  //
                               "longer.txt", "2002/01/29 09:05:08", "3", "", "", hash,   //
                               "same.txt", "2002/01/29 09:05:08", "3", "", "", hash});
    test::ReportingComparison core;
    core.compare(ComparedSides::RecordsAgainst(records, b, RecordLayout::WithContentHash));
    // changed.txt has the recorded size, 3, and is told apart by its hash. longer.txt already
    // differs in size, 4 against 3, and its block shows no hashes.
    EXPECT_EQ(core.report, (Lines{"changed.txt", "hash a: " + hash,
                                  "     b: " + std::string(kSha256OfAbd), "", "longer.txt",
                                  "size a: 3", "     b: 4", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "2 / 3"}));
    // No options were set: the layout with hashes brings the contents into the comparison by
    // itself.
    EXPECT_EQ(core.comparedFacts(), kEveryFact);

    // Facts chosen without the contents leave them out.
    ComparisonOptions sizes;
    sizes.facts = kSizeFact;
    core.setOptions(sizes);
    // Keeps the first run's 2 / 3 from being added to the next summary.
    core.clear();
    core.compare(ComparedSides::RecordsAgainst(records, b, RecordLayout::WithContentHash));
    // changed.txt now counts as equal, since its size is the recorded one.
    EXPECT_EQ(core.report, (Lines{"longer.txt", "size a: 3", "     b: 4", "",
                                  "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 3"}));
}

TEST_F(ComparedByRecordedHash, ContentsAskedOfRecordsWithoutHashesAreAnError) {
    const std::string b = dir.mkdir("b");
    dir.writeDated("b/x.txt", "abc");
    const std::string path = dir.write("plain.dat",
                                       "// quorvane data\r\nx.txt\r\n"
                                       "2002/01/29 09:05:08\r\n3\r\n\r\n\r\n");
    // The layout comes from the file as read, and this one has five-line records without a hash.
    const DataFileContents contents = ReadDataFile(path);
    test::ReportingComparison core;
    ComparisonOptions everyFact;
    everyFact.facts = kEveryFact;
    core.setOptions(everyFact);
    try {
        core.compare(ComparedSides::RecordsAgainst(contents.entryLines, b, contents.layout));
        ADD_FAILURE() << "compared";
    } catch (const QuorvaneError& e) {
        EXPECT_EQ(e.what(), std::string("ﾃﾞｰﾀﾌｧｲﾙに内容の記録 (SHA-256) がありません"));
        // The error names the data file, not B, although compare is given just the entry lines and
        // their layout.
        EXPECT_EQ(e.subject(), path);
    }
    // The refusal comes before any line is reported.
    EXPECT_TRUE(core.report.empty());
}

}  // namespace
}  // namespace quorvane
