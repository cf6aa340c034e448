/*
 * Checks how ReadDataFile turns a file on disk into entry lines, with real files written to a
 * temporary folder. A wrong header comes back as a flag in the result, while a path that cannot be
 * opened raises FileOpenError. The POSIX tests add what needs that system: a FIFO, a file without
 * permissions, a huge sparse file, and a run of the whole program under a memory limit.
 */
#include "datafile/data_file_reader.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

struct HeaderCase {
    const char* what;
    std::string bytes;
    bool wrongHeader;
    // The lines after the header, which is itself not among them; none are expected where the
    // header is wrong.
    Lines entries;
};

TEST(ReadDataFile, ChecksTheHeaderByteForByte) {
    // No text at all is not a wrong header: an empty file and one that begins with NUL both pass,
    // with no entries. Bytes holding a NUL are built with an explicit length, as a string made
    // from the bare literal would end there.
    const HeaderCase cases[] = {
        {"header and CR LF", "// quorvane data\r\nx\r\n", false, {"x"}},
        {"header and lone LF", "// quorvane data\nx", false, {"x"}},
        {"header and lone CR", "// quorvane data\rx\r", false, {"x"}},
        {"header at the end of the file", "// quorvane data", false, {}},
        {"an empty file", "", false, {}},
        {"a first byte NUL", std::string("\0// quorvane data\r\nx\r\n", 22), false, {}},
        {"a NUL ends the text", std::string("// quorvane data\r\nab\0cd\r\nef", 28), false, {"ab"}},
        {"an empty line at the end", "// quorvane data\r\nx\r\n\r\n", false, {"x", ""}},
        {"lines kept untrimmed", "// quorvane data\r\n  x  \r\n\t\r\n", false, {"  x  ", "\t"}},
        {"a blank after the header", "// quorvane data \r\nx", true, {}},
        {"other letter case", "// Quorvane data\r\nx", true, {}},
        {"a byte-order mark", "\xef\xbb\xbf// quorvane data\r\nx", true, {}},
        {"a byte less", "// quorvane dat\r\nx", true, {}},
        {"a byte more", "/// quorvane data\r\nx", true, {}},
        {"an empty first line", "\r\n// quorvane data\r\nx", true, {}},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("data.dat", c.bytes);
        const DataFileContents contents = ReadDataFile(path);
        EXPECT_EQ(contents.wrongHeader, c.wrongHeader) << c.what;
        EXPECT_EQ(contents.entryLines.toVector(), c.entries) << c.what;
    }
}

TEST(ReadDataFile, WhatCannotBeOpenedRaisesTheOpenError) {
    test::TempDir dir;
    const std::string missing = dir.path() + "/missing.dat";
    try {
        ReadDataFile(missing);
        FAIL() << "no open error";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + missing + " は開けません");
    }
    // A plain read-only open of a directory succeeds on POSIX systems, so a failed open alone
    // cannot be what raises this error there.
    EXPECT_THROW(ReadDataFile(dir.mkdir("a-directory.dat")), FileOpenError);
#ifndef _WIN32
    const std::string fifo = dir.path() + "/fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // By default, opening a FIFO to read blocks until something opens it to write, which nothing
    // here does: a plain open would hang the test.
    EXPECT_THROW(ReadDataFile(fifo), FileOpenError);  // and no wait for a writer

    const std::string locked = dir.write("locked.dat", "// quorvane data\r\n");
    chmod(locked.c_str(), 0);
    test::OpenForEveryone(dir);
    // Mode 0 does not keep root from reading, so the attempt is made through RunWithoutRoot. Its
    // outcome comes back as a string, "read" if the file opened after all, and is compared out
    // here.
    EXPECT_EQ(test::RunWithoutRoot([&] {
                  try {
                      ReadDataFile(locked);
                      return std::string("read");
                  } catch (const FileOpenError& e) {
                      return std::string(e.what());
                  }
              }),
              "ファイル " + locked + " は開けません");
#endif
}

#ifndef _WIN32  // POSIX only
TEST(ReadDataFile, ReadsOnlyUpToTheFirstNulWhateverFollows) {
    // A terabyte of file, of which 60 bytes are text: what follows the NUL is
    // never read, so it costs nothing.
    test::TempDir dir;
    const std::string path = dir.write(
        "sparse.dat", std::string("// quorvane data\r\nx.txt\r\nt\r\n1\r\n\r\n\r\n\0more", 41));
    // Growing the file this way leaves a hole that reads as zeros, so where the file system keeps
    // sparse files the terabyte takes hardly any disk.
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 40), 0);
    const DataFileContents contents = ReadDataFile(path);
    EXPECT_FALSE(contents.wrongHeader);
    EXPECT_EQ(contents.entryLines.toVector(), (Lines{"x.txt", "t", "1", "", ""}));
}

TEST(ReadDataFile, MemoryFollowsTheTextNotTheNumberOfLines) {
    if (test::BuiltWithAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer cannot run under a cap on the address space";
    // 20 MB of bare line ends: four million empty records, read and compared
    // in a tenth of the memory that one string a line would take.
    test::TempDir dir;
    const std::string path =
        dir.write("line-ends.dat", "// quorvane data\n" + std::string(20'000'000, '\n'));
    test::ProgramOptions options;
    // 160 MiB is about eight bytes for each of the 20 million lines, while a std::string object
    // alone commonly takes 24 or 32 on a 64-bit system.
    options.memoryLimit = 160u << 20;
    const auto r =
        test::RunProgram({QUORVANE_CLI, "compare", "--data", path, dir.mkdir("b")}, options);
    EXPECT_EQ(r.exit, 0) << r.err;
    // Folder b is empty, so no record has a file of the same name and both counts are 0.
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\n");
}
#endif

}  // namespace
}  // namespace quorvane
