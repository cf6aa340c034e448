#include "datafile/data_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, TakesCrLfLoneCrAndLoneLf) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"\n\n\n", {"", "", ""}},
        {" a \t", {" a \t"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

struct HeaderCase {
    const char* what;
    std::string bytes;
    bool wrongHeader;
    Lines entries;
};

TEST(ReadDataFile, ChecksTheHeaderByteForByte) {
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
        EXPECT_EQ(contents.entryLines, c.entries) << c.what;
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
    EXPECT_THROW(ReadDataFile(dir.mkdir("a-directory.dat")), FileOpenError);
    const std::string fifo = dir.path() + "/fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THROW(ReadDataFile(fifo), FileOpenError);  // and no wait for a writer

    const std::string locked = dir.write("locked.dat", "// quorvane data\r\n");
    chmod(locked.c_str(), 0);
    test::OpenForEveryone(dir.path());
    EXPECT_EQ(test::RunWithoutRoot([&] {
                  try {
                      ReadDataFile(locked);
                      return std::string("read");
                  } catch (const FileOpenError& e) {
                      return std::string(e.what());
                  }
              }),
              "ファイル " + locked + " は開けません");
}

}  // namespace
}  // namespace quorvane
