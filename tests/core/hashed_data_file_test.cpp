// Data files that record each file's SHA-256: their own header, six lines a
// record, checked whole as they are read; those without hashes keep the
// window's layout byte for byte. Their comparison:
// tests/comparison/compare_hashed_data_file_test.cpp.

#include <gtest/gtest.h>

#include "core/data_file_reader.h"
#include "core/data_file_writer.h"
#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

using test::kSha256OfAbc;

// The zone is pinned because the expected bytes contain local times.
class HashedDataFile : public ::testing::Test {
  protected:
    HashedDataFile() { a = dir.mkdir("a"); }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a;
};

// Writes the same items twice, with and without hashes, so the only differences are the header and
// the sixth line of each record.
TEST_F(HashedDataFile, HasAHeaderOfItsOwnAndTheHashAsTheSixthLine) {
    dir.writeDated("a/abc.txt", "abc");
    dir.writeDated("a/empty.txt", "");
    const std::vector<DataFileItem> items = {{"abc.txt", true}, {"empty.txt", true}};
    DataFileRecorder hashing;
    // The layout belongs to the recorder and is set before the save. A recorder left alone, like
    // the one below, writes five-line records.
    hashing.setLayout(RecordLayout::WithContentHash);
    ASSERT_FALSE(WriteDataFile(hashing, dir.path() + "/hashed.dat", a, items));
    // An empty file was still read, so it gets the SHA-256 of zero bytes rather than an empty
    // line.
    EXPECT_EQ(test::ReadFile(dir.path() + "/hashed.dat"),
              "// quorvane data sha256\r\n"
              "abc.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n" +
                  std::string(kSha256OfAbc) +
                  "\r\n"
                  "empty.txt\r\n2002/01/29 09:05:08\r\n0\r\n\r\n\r\n"
                  "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\r\n");
    // Without hashes, the window's layout.
    DataFileRecorder plain;
    ASSERT_FALSE(WriteDataFile(plain, dir.path() + "/plain.dat", a, items));
    EXPECT_EQ(test::ReadFile(dir.path() + "/plain.dat"),
              "// quorvane data\r\n"
              "abc.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n"
              "empty.txt\r\n2002/01/29 09:05:08\r\n0\r\n\r\n\r\n");
}

// The empty hash line is accepted because that record's size is -1. Upper-case hex digits are
// accepted too, and the time "t" is not checked while reading.
TEST_F(HashedDataFile, ReadsBackItsLayoutAndEveryRecord) {
    const std::string path = dir.write(
        "hashed.dat", "// quorvane data sha256\r\nabc.txt\r\nt\r\n3\r\n\r\n\r\n" +
                          std::string(kSha256OfAbc) +
                          "\r\nlocked.txt\r\nt\r\n-1\r\n\r\n\r\n\r\n"
                          "UPPER.txt\r\nt\r\n3\r\n\r\n\r\nBA7816BF8F01CFEA414140DE5DAE2223B00361A39"
                          "6177A9CB410FF61F20015AD\r\n");
    const DataFileContents contents = ReadDataFile(path);
    EXPECT_EQ(contents.header, DataFileHeader::Present);
    EXPECT_EQ(contents.layout, RecordLayout::WithContentHash);
    // Three records of six lines each; the header is not among them.
    EXPECT_EQ(contents.entryLines.size(), 18u);
    // The layout follows from the header alone: one stray line after the plain header reads
    // without an error.
    EXPECT_EQ(ReadDataFile(dir.write("plain.dat", "// quorvane data\r\nx\r\n")).layout,
              RecordLayout::Plain);
}

TEST_F(HashedDataFile, BadInputNamesTheFileAndTheRecord) {
    // Five lines without a hash; `good` adds the sixth.
    const std::string record = "name\r\nt\r\n3\r\n\r\n\r\n";
    const std::string good = record + kSha256OfAbc + "\r\n";
    struct Case {
        const char* what;
        std::string entries;
        std::string message;
    };
    const Case cases[] = {
        {"63 hex digits", good + record + std::string(kSha256OfAbc).substr(1) + "\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 2 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(13 行目)"},
        {"a digit that is no hex digit",
         good + good + record + "g" + std::string(kSha256OfAbc).substr(1) + "\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 3 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(19 行目)"},
        {"an empty hash of a file that was read", record + "\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 1 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(7 行目)"},
        {"a five-line record among six-line ones", record + good + good,
         "ﾃﾞｰﾀﾌｧｲﾙの 1 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(7 行目)"},
        {"a record cut short", good + "name\r\nt\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 2 番目の記録が正しくありません: 最後のファイルの記録が途中で切れています"},
        {"a record without its hash at the end", good + record,
         "ﾃﾞｰﾀﾌｧｲﾙの 2 番目の記録が正しくありません: 最後のファイルの記録が途中で切れています"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("bad.dat", "// quorvane data sha256\r\n" + c.entries);
        try {
            ReadDataFile(path);
            ADD_FAILURE() << c.what << ": read";
        } catch (const DataFileRecordError& e) {
            // The error carries the path apart from its text, and what() and reason() together
            // make up the whole message.
            EXPECT_EQ(e.subject(), path) << c.what;
            EXPECT_EQ(std::string(e.what()) + ": " + e.reason(), c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace quorvane
