/*
 * Feeds ReadDataFile files made byte by byte and checks the header verdict and the entry lines it
 * returns. The header must match exactly before any line is taken. After that the text is read as
 * UTF-8, else as code page 932, else kept as raw bytes. Further tests cover the written lines kept
 * beside converted ones, the error for paths that cannot be opened as files, and the end of
 * reading at the first NUL.
 */
#include "core/data_file_reader.h"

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
    // A std::string with a length of its own, because some cases hold NUL bytes at which a C
    // string would stop.
    std::string bytes;
    DataFileHeader header;
    Lines entries;
};

TEST(ReadDataFile, ChecksTheHeaderByteForByte) {
    constexpr auto kPresent = DataFileHeader::Present;
    constexpr auto kMissing = DataFileHeader::Missing;
    constexpr auto kWrong = DataFileHeader::Wrong;
    // Missing means that no text comes before the end of the file or the first NUL; Wrong means
    // that there is text but its first line is not the header. Neither yields entries. A line end
    // closes a line and opens no new one: "x\r\n" gives one entry, "x\r\n\r\n" gives "x" and an
    // empty one.
    const HeaderCase cases[] = {
        {"header and CR LF", "// quorvane data\r\nx\r\n", kPresent, {"x"}},
        {"header and lone LF", "// quorvane data\nx", kPresent, {"x"}},
        {"header and lone CR", "// quorvane data\rx\r", kPresent, {"x"}},
        {"header at the end of the file", "// quorvane data", kPresent, {}},
        {"an empty line at the end", "// quorvane data\r\nx\r\n\r\n", kPresent, {"x", ""}},
        {"lines kept untrimmed", "// quorvane data\r\n  x  \r\n\t\r\n", kPresent, {"  x  ", "\t"}},
        {"a NUL ends the text",
         std::string("// quorvane data\r\nab\0cd\r\nef", 28),
         kPresent,
         {"ab"}},
        {"an empty file", "", kMissing, {}},
        {"a first byte NUL", std::string("\0// quorvane data\r\nx\r\n", 22), kMissing, {}},
        {"4 KiB of NUL bytes", std::string(4096, '\0'), kMissing, {}},
        {"a blank after the header", "// quorvane data \r\nx", kWrong, {}},
        {"other letter case", "// Quorvane data\r\nx", kWrong, {}},
        {"a byte-order mark", "\xef\xbb\xbf// quorvane data\r\nx", kWrong, {}},
        {"a byte less", "// quorvane dat\r\nx", kWrong, {}},
        {"a byte more", "/// quorvane data\r\nx", kWrong, {}},
        {"an empty first line", "\r\n// quorvane data\r\nx", kWrong, {}},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("data.dat", c.bytes);
        const DataFileContents contents = ReadDataFile(path);
        EXPECT_EQ(contents.header, c.header) << c.what;
        EXPECT_EQ(contents.entryLines.toVector(), c.entries) << c.what;
    }
}

// The table gives the bytes below the header and the lines expected from them; the test adds the
// header itself, so a case can fail over its encoding alone.
struct EncodingCase {
    const char* what;
    std::string entries;  // the bytes after the header line
    Lines lines;          // in UTF-8
};

TEST(ReadDataFile, ReadsUtf8AsItIsAndCodePage932InUtf8) {
    // One reading holds for the whole text: ASCII lines before the first code page 932 character
    // do not settle it, and a single pair that cannot be converted leaves all the bytes as they
    // are. Some literals are split after \x83 because a hex escape takes in each hex digit that
    // follows, and would swallow the "e".
    const EncodingCase cases[] = {
        {"ASCII", "a.txt\r\n1.0\r\n", {"a.txt", "1.0"}},
        {"UTF-8", "ﾃｽﾄ.TXT\r\n設定.ini\r\n", {"ﾃｽﾄ.TXT", "設定.ini"}},
        {"code page 932: half-width katakana and kanji",
         "\xc3\xbd\xc4.TXT\r\n\x90\xdd\x92\xe8.ini\r\n",
         {"ﾃｽﾄ.TXT", "設定.ini"}},
        // 0x5C, the backslash, is the second byte of 表 and ソ: no path separator.
        {"code page 932: a pair ending in 0x5C",
         "\x95\x5c\x8e\xa6\\\x83\x5c\x83t\x83g\r\n",
         {"表示\\ソフト"}},
        {"code page 932: NEC and IBM additions", "\x87\x40\xfa\x40\xed\x40\r\n", {"①ⅰ纊"}},
        {"code page 932 after ASCII lines",
         "a.txt\r\nb.txt\r\n\x83"
         "e\x83X\x83g\r\n",
         {"a.txt", "b.txt", "テスト"}},
        // What a version value keeps of a UTF-16 unit without its partner.
        {"UTF-8 with a unit without its partner", "1.0\xed\xa0\x80\r\n", {"1.0\xed\xa0\x80"}},
        // Neither encoding: a name in ISO 8859-1, as Linux may hold one.
        {"neither: kept as it is", "caf\xe9.txt\r\n", {"caf\xe9.txt"}},
        {"neither: a pair cut short",
         "\x83"
         "e\x83\r\n",
         {"\x83"
          "e\x83"}},
        {"neither: a text that ends inside a pair",
         "\x83"
         "e\x83",
         {"\x83"
          "e\x83"}},
        {"neither: a pair that code page 932 leaves out", "\x85\x40\r\n", {"\x85\x40"}},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("data.dat", "// quorvane data\r\n" + c.entries);
        const DataFileContents contents = ReadDataFile(path);
        EXPECT_EQ(contents.header, DataFileHeader::Present) << c.what;
        EXPECT_EQ(contents.entryLines.toVector(), c.lines) << c.what;
    }
}

TEST(ReadDataFile, ReadsTheCodePage932FilesOfJapaneseWindows) {
    // Written as Japanese Windows writes them (see make_cp932.sh beside them).
    const DataFileContents contents = ReadDataFile(test::Fixture("datafile/cp932.dat"));
    // The remaining checks make no sense without a valid header, so a failure here ends the test.
    ASSERT_EQ(contents.header, DataFileHeader::Present);
    EXPECT_EQ(contents.entryLines.toVector(),
              (Lines{"ﾃｽﾄ.TXT", "2002/01/29 09:05:08", "3", "", "", "設定.ini",
                     "2002/01/29 09:05:08", "5", "", ""}));
    // The lines as written are kept beside, for names recorded as their
    // bytes stand; a file in UTF-8 has none.
    ASSERT_NE(contents.entryLines.asWritten(), nullptr);
    const Lines written = contents.entryLines.asWritten()->toVector();
    // The written lines match the converted ones in number, two records of five, so one index
    // means the same line in both. An assertion that ends the test also keeps written[0] from
    // reading an empty list.
    ASSERT_EQ(written.size(), 10u);
    EXPECT_EQ(written[0], "\xc3\xbd\xc4.TXT");
    EXPECT_EQ(ReadDataFile(test::Fixture("datafile/sample.dat")).entryLines.asWritten(), nullptr);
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
    // On POSIX systems a directory can be opened for reading, so a successful open does not show
    // that the path is a file; the same error is expected here as for a missing path.
    EXPECT_THROW(ReadDataFile(dir.mkdir("a-directory.dat")), FileOpenError);
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer appears. If the reader did that,
    // the test would hang here and not fail.
    const std::string fifo = dir.path() + "/fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THROW(ReadDataFile(fifo), FileOpenError);  // and no wait for a writer

    const std::string locked = dir.write("locked.dat", "// quorvane data\r\n");
    chmod(locked.c_str(), 0);
    test::OpenForEveryone(dir);
    // Root may read a file of mode 0, so the attempt has to be made without root. The text "read"
    // marks an open that wrongly succeeded.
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
    // The length is passed explicitly because the text goes on past a NUL, where the constructor
    // for C strings would stop.
    const std::string path = dir.write(
        "sparse.dat", std::string("// quorvane data\r\nx.txt\r\nt\r\n1\r\n\r\n\r\n\0more", 41));
    // Extends the file with a hole that reads as zeros and, on file systems with sparse files,
    // takes up no space. The braces make the shift work on off_t; as an int, 1 could not be
    // shifted by 40.
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 40), 0);
    const DataFileContents contents = ReadDataFile(path);
    EXPECT_EQ(contents.header, DataFileHeader::Present);
    EXPECT_EQ(contents.entryLines.toVector(), (Lines{"x.txt", "t", "1", "", ""}));
}
#endif

}  // namespace
}  // namespace quorvane
