// The contents as a fact: a pair of equal sizes is read through and its bytes
// compared; a pair that differs shows each side's SHA-256. A file that cannot
// be read as one state (it shrinks, grows or is written under the read) is an
// error naming it, never "the same"; a stop is seen between the pieces read.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/comparison.h"
#include "core/errors.h"
#include "core/file_contents.h"
#include "platform/paths.h"
#include "reporting_comparison.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Known digests (sha256sum of the same bytes).
using test::kSha256OfAbc;
using test::kSha256OfAbd;
constexpr const char* kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// 600 KiB of "x" (three pieces), and the same with its last byte "y".
constexpr const char* kManyX = "565f868bfcd92464c97462f9d25b6820ba92712256b03730fd8186f0f02215ce";
constexpr const char* kManyXLastY =
    "cefa96d9d7794cd8109636d7e0a5b5320a2284048529e6b07996db83d40e00f0";

std::string ManyX(char last = 'x') {
    std::string bytes(600 * 1024, 'x');
    bytes.back() = last;
    return bytes;
}

class ContentsCompared : public ::testing::Test {
  protected:
    ContentsCompared() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
    }

    Lines Compare(std::uint8_t facts = kEveryFact) {
        ComparisonOptions options;
        options.facts = facts;
        core.setOptions(options);
        core.clear();
        core.compare(ComparedSides::Directories(a, b));
        return core.report;
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a, b;
    test::ReportingComparison core;
};

TEST_F(ContentsCompared, AOneByteChangeWithSizeTimeAndVersionsKeptIsFound) {
    const std::string inA = test::CopyFixture("pe/first.dll", a + "/app.dll");
    const std::string inB = test::CopyFixture("pe/first.dll", b + "/app.dll");
    auto bytes = test::ReadBytes(inB);
    bytes[0x50] ^= 0x20;  // in the DOS stub's message: no header, no resource
    test::WriteBytes(inB, bytes);
    for (const std::string& path : {inA, inB}) test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);

    EXPECT_EQ(Compare(kDefaultFacts), (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 1"}));
    const Lines report = Compare();
    ASSERT_EQ(report.size(), 8u) << ::testing::PrintToString(report);
    EXPECT_EQ(Lines(report.begin(), report.begin() + 3),
              (Lines{"app.dll", "FIRST.DLL", "Quorvane Test Co."}));
    EXPECT_EQ(report[3].substr(0, 8), "hash a: ");
    EXPECT_EQ(report[4].substr(0, 8), "     b: ");
    EXPECT_EQ(report[3].size(), 8u + 64u);
    EXPECT_EQ(report[4].size(), 8u + 64u);
    EXPECT_NE(report[3].substr(8), report[4].substr(8));
    EXPECT_EQ(Lines(report.begin() + 5, report.end()),
              (Lines{"", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(ContentsCompared, EachSideShowsTheHashSha256sumGives) {
    struct Case {
        const char* name;
        std::string bytesA, bytesB;
        Lines pairs;  // the block's lines after the name
    };
    const std::vector<Case> cases = {
        {"short.txt",
         "abc",
         "abd",
         {"hash a: " + std::string(kSha256OfAbc), "     b: " + std::string(kSha256OfAbd)}},
        // The difference in the last byte of the third piece.
        {"long.txt",
         ManyX(),
         ManyX('y'),
         {"hash a: " + std::string(kManyX), "     b: " + std::string(kManyXLastY)}},
        // Sizes that differ differ already: not read for the contents.
        {"sizes.txt", "abc", "abcd", {"size a: 3", "     b: 4"}},
    };
    Lines expected;
    for (const Case& c : cases) {
        dir.writeDated("a/" + std::string(c.name), c.bytesA);
        dir.writeDated("b/" + std::string(c.name), c.bytesB);
    }
    // Equal bytes, empty files among them, are the same.
    dir.writeDated("a/empty.txt", "");
    dir.writeDated("b/empty.txt", "");
    dir.writeDated("a/same.txt", ManyX());
    dir.writeDated("b/same.txt", ManyX());
    for (const std::string name : {"long.txt", "short.txt", "sizes.txt"}) {
        const auto c =
            std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return k.name == name; });
        expected.push_back(name);
        expected.insert(expected.end(), c->pairs.begin(), c->pairs.end());
        expected.emplace_back();
    }
    expected.insert(expected.end(), {"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "3 / 5"});
    EXPECT_EQ(Compare(), expected);
    // The contents alone.
    EXPECT_EQ(
        Compare(kContentFact),
        (Lines{"long.txt", "hash a: " + std::string(kManyX), "     b: " + std::string(kManyXLastY),
               "", "short.txt", "hash a: " + std::string(kSha256OfAbc),
               "     b: " + std::string(kSha256OfAbd), "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "2 / 5"}));
}

// Two opened files for CompareContents and ContentHashOf, and a hook at
// every piece read: the stop check, which the reading loop asks before each
// piece.
class ReadUnderChange : public ::testing::Test {
  protected:
    void Open(const std::string& bytesA, const std::string& bytesB) {
        pathA = dir.writeDated("a.bin", bytesA);
        pathB = dir.writeDated("b.bin", bytesB);
        fileA = OpenIfRegular(pathA);
        fileB = OpenIfRegular(pathB);
        ASSERT_TRUE(fileA.handle.valid() && fileB.handle.valid());
    }
    // What reading the pair gives when change runs at the check before the
    // second piece: the error's reason, with the file it names.
    std::string CompareWhile(const std::function<void()>& change, bool hashesOfSame = false) {
        int checks = 0;
        const Stopping hook = [&] {
            if (++checks == 2) change();
            return false;
        };
        try {
            quorvane::CompareContents(fileA, placeA, fileB, placeB, hashesOfSame, buffers, hook);
        } catch (const FileReadError& e) {
            return std::string(e.what()) + ": " + e.reason();
        }
        return "read";
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string pathA, pathB;
    OpenedFile fileA, fileB;
    const FilePlace placeA{dir.path(), "a.bin"};
    const FilePlace placeB{dir.path(), "b.bin"};
    ContentBuffers buffers;
};

TEST_F(ReadUnderChange, AFileThatShrinksUnderTheReadIsAnErrorNamingIt) {
    Open(ManyX(), ManyX());
    const std::string named = "ファイル " + JoinPath(dir.path(), "b.bin") + " は読めません: ";
    EXPECT_EQ(CompareWhile([&] { fs::resize_file(test::FsPath(pathB), 300 * 1024); }),
              named + "読む間に短くなりました");
    // Cut to the first piece: the next read finds the end at once.
    Open(ManyX(), ManyX());
    EXPECT_EQ(CompareWhile([&] { fs::resize_file(test::FsPath(pathB), ContentBuffers::kPiece); }),
              named + "読む間に短くなりました");
}

TEST_F(ReadUnderChange, AFileThatGrowsOrIsWrittenUnderTheReadIsAnErrorNeverTheSame) {
    const std::string named = "ファイル " + JoinPath(dir.path(), "a.bin") + " は読めません: ";
    Open(ManyX(), ManyX());
    EXPECT_EQ(
        CompareWhile([&] { test::WriteBytes(pathA, std::vector<std::uint8_t>(700 * 1024, 'x')); }),
        named + "読む間に変わりました");
    // The same length and the same bytes where they were read, a byte
    // written behind the reader: only the file's status tells.
    for (bool hashesOfSame : {false, true}) {
        Open(ManyX(), ManyX());
        EXPECT_EQ(CompareWhile(
                      [&] {
                          auto bytes = test::ReadBytes(pathA);
                          bytes[10] = 'w';
                          test::WriteBytes(pathA, bytes);
                      },
                      hashesOfSame),
                  named + "読む間に変わりました");
    }
    // The same for one file hashed alone.
    Open(ManyX(), ManyX());
    int checks = 0;
    EXPECT_THROW(ContentHashOf(fileA, placeA, buffers,
                               [&] {
                                   if (++checks == 2) fs::resize_file(test::FsPath(pathA), 10);
                                   return false;
                               }),
                 FileReadError);
}

TEST_F(ReadUnderChange, UntouchedFilesAreReadWhole) {
    Open(ManyX(), ManyX('y'));
    const ComparedContents differing =
        CompareContents(fileA, placeA, fileB, placeB, false, buffers, {});
    EXPECT_FALSE(differing.same);
    EXPECT_EQ(differing.hashA, kManyX);
    EXPECT_EQ(differing.hashB, kManyXLastY);
    Open("abc", "abc");
    const ComparedContents same = CompareContents(fileA, placeA, fileB, placeB, true, buffers, {});
    EXPECT_TRUE(same.same);
    EXPECT_EQ(same.hashA, kSha256OfAbc);
    EXPECT_EQ(same.hashB, kSha256OfAbc);
    EXPECT_TRUE(CompareContents(fileA, placeA, fileB, placeB, false, buffers, {}).hashA.empty());
    Open("", "");
    EXPECT_EQ(ContentHashOf(fileA, placeA, buffers, {}), kEmpty);
}

TEST_F(ReadUnderChange, AStopIsSeenBeforeTheNextPiece) {
    // Three pieces a side; the stop comes at the check before the second.
    Open(ManyX(), ManyX());
    int checks = 0;
    const Stopping stopAtSecond = [&] { return ++checks == 2; };
    EXPECT_THROW(CompareContents(fileA, placeA, fileB, placeB, false, buffers, stopAtSecond),
                 ComparisonStopped);
    EXPECT_EQ(checks, 2);
    checks = 0;
    EXPECT_THROW(ContentHashOf(fileA, placeA, buffers, stopAtSecond), ComparisonStopped);
    EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace quorvane
