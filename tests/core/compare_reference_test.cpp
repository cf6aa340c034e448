// The comparison opens each file once and reads it through its descriptor.
// This test holds it to a straightforward reference built from the path-based
// operations, on a generated tree, line for line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "core/comparison_core.h"
#include "core/report_lines.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Every file of a directly in a, in name order, compared by path.
std::vector<std::string> ReferenceComparison(ComparisonCore& core, const std::string& a,
                                             const std::string& b) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(a))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order, while the report goes by name.
    std::sort(names.begin(), names.end());
    std::vector<std::string> lines;
    int same = 0, differing = 0;
    for (const auto& name : names) {
        const std::string pathA = a + "/" + name, pathB = b + "/" + name;
        if (!fs::is_regular_file(pathA)) continue;
        if (!fs::is_regular_file(pathB)) continue;
        try {
            // Called for its exception alone, and before the pair is counted: a file of B without
            // a readable time must raise neither count.
            core.FileTimeText(pathB);
        } catch (const std::exception&) {
            continue;  // no readable time: no such file
        }
        ++same;
        FileFacts factsA, factsB;
        factsA.size = core.FileSizeText(pathA);
        factsB.size = core.FileSizeText(pathB);
        factsA.time = core.FileTimeText(pathA);
        factsB.time = core.FileTimeText(pathB);
        core.ReadVersionStrings(pathA);
        factsA.productVersion = core.versionStrings.ProductVersion;
        factsA.fileVersion = core.versionStrings.FileVersion;
        // Each call replaces core.versionStrings, so A's versions have to be copied out before
        // this one. Afterwards the strings are B's, and the block below therefore takes the
        // original file name and the company from B.
        core.ReadVersionStrings(pathB);
        factsB.productVersion = core.versionStrings.ProductVersion;
        factsB.fileVersion = core.versionStrings.FileVersion;
        if (factsA == factsB) continue;
        ++differing;
        AppendFileBlock(
            lines, {name, core.versionStrings.OriginalFilename, core.versionStrings.CompanyName,
                    factsA, factsB, DifferingFacts(factsA, factsB)});
    }
    AppendSummary(lines, {kDirectorySummaryHeading, differing, same});
    return lines;
}

TEST(CompareAgainstReference, GivesTheReferenceReportOnAGeneratedTree) {
    test::ScopedTimeZone tz("JST-9");
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = dir.mkdir("b");
    const std::vector<std::string> fixtures = {"first.dll",    "first64.dll",  "first_v2.dll",
                                               "fallback.dll", "order.dll",    "japanese.dll",
                                               "long.dll",     "noversion.dll"};
    // The seed is fixed and the output of mt19937 is laid down by the C++ standard, so each run
    // builds the same tree and a mismatch can be repeated.
    std::mt19937 random(20021029);
    for (int i = 0; i < 600; ++i) {
        // Names with a leading dot, such as ".f17.txt", check that hidden files take part like
        // others.
        const std::string name = (i % 17 == 0 ? "." : "") + std::string("f") + std::to_string(i) +
                                 (i % 3 == 0 ? ".dll" : ".txt");
        // Drawn once per name, before the sides are written, so it describes how B departs from A.
        // Kind 0 leaves the two equal; kind 1 changes just the .dll files and kind 2 just the .txt
        // files.
        const int kind = static_cast<int>(random() % 8);
        for (const std::string& side : {a, b}) {
            const bool isB = side == b;
            const std::string path = side + "/" + name;
            if (kind == 7 && isB) {
                continue;  // only in a
            } else if (kind == 6 && isB) {
                fs::create_directory(path);  // a directory in b
                continue;
            } else if (i % 3 == 0) {
                // For kind 1, B gets the next fixture in the list: with i = 9, A gets first64.dll
                // and B first_v2.dll.
                const auto& fixture = fixtures[(i + (isB && kind == 1 ? 1 : 0)) % fixtures.size()];
                test::CopyFixture("pe/" + fixture, path);
            } else {
                // The bool adds one byte to B's copy for kind 2. With i = 50 that is an empty file
                // against one of a single byte.
                test::WriteBytes(path,
                                 std::vector<std::uint8_t>(
                                     static_cast<std::size_t>(i % 50 + (isB && kind == 2)), 'x'));
            }
            const int hour = (isB && kind == 3) ? 13 : 9;
            const int year = (isB && kind == 5) ? 1975 : 2002;  // b's time unreadable: no such file
            const int second =
                (i % 30) * 2 + ((isB && kind == 4) ? 1 : 0);  // within one two-second step
            test::SetLocalLastWrite(path, year, 1, 29, hour, 5, second);
        }
    }
    dir.mkdir("a/subdir");
    // Separate cores keep the reference from leaning on anything the first comparison left behind.
    ComparisonCore optimised, reference;
    optimised.CompareDirectories(a, b);
    EXPECT_EQ(optimised.resultLines, ReferenceComparison(reference, a, b));
    // Guards against two reports that agree because they are nearly empty. Kinds 0 to 4 leave a
    // pair, about 375 of 600 names, and the changed hour of kind 3 alone should give about 75
    // differences.
    EXPECT_GT(optimised.DiffCount, 50);
    EXPECT_GT(optimised.SameNameCount, 300);
}

}  // namespace
}  // namespace quorvane
