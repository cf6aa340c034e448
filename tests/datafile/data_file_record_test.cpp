/*
 * Checks the records of a data file in both directions and the choice between two readings of one
 * record. RecordLines and DataFileText make the text, DataFileContentsOf splits it again, and
 * ReadRecord takes one record after another through a cursor that keeps the place between calls.
 * RecordAsItFindsItsFile is handed both readings ready made and a function that says whether B
 * holds a name, so its table needs no files.
 */
#include "datafile/data_file_record.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "datafile/data_file_text.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// What the writer makes of records, the reader takes back as they were, line
// breaks inside a field made blanks.
TEST(DataFileRecord, ARecordsTextReadsBackAsItWasRecorded) {
    // The second record has breaks in its name and its product version. Written raw, they would
    // add lines and shift the fields behind them, since a field is known only by its place in the
    // record.
    const DataFileRecord written[] = {
        {"a.dll", "2002/01/29 09:05:08", "512", "1.0", "1.0.0.1"},
        {"name\nwith\rbreaks", "", "-1", "8.0\r\nbeta", ""},
    };
    Lines lines;
    for (const auto& record : written)
        for (auto& line : RecordLines(record)) lines.push_back(std::move(line));
    const std::string text = DataFileText(lines);
    // The header's 16 characters with CR and LF make the 18 bytes.
    EXPECT_EQ(text.substr(0, 18), "// quorvane data\r\n");

    const DataFileContents contents = DataFileContentsOf(text, "a.dat");
    ASSERT_EQ(contents.header, DataFileHeader::Present);
    EXPECT_EQ(contents.entryLines.source(), "a.dat");
    EntryLines::Cursor cursor(contents.entryLines);
    DataFileRecord read;
    ASSERT_TRUE(ReadRecord(cursor, read));
    EXPECT_EQ(read.name, "a.dll");
    EXPECT_EQ(read.fileVersion, "1.0.0.1");
    ASSERT_TRUE(ReadRecord(cursor, read));
    EXPECT_EQ(read.name, "name with breaks");
    EXPECT_EQ(read.size, "-1");
    // Each byte of a break becomes its own blank, so CR LF leaves two.
    EXPECT_EQ(read.productVersion, "8.0  beta");
    // False here means a clean end, after the last whole record. A record cut short returns false
    // as well, and only the cursor's index tells the two apart.
    EXPECT_FALSE(ReadRecord(cursor, read));
}

// A record cut short says where: the index of its first missing line.
TEST(DataFileRecord, TheLinesEndingInsideARecordGiveTheFirstMissingLine) {
    for (std::size_t count = 1; count < kLinesPerRecord; ++count) {
        // One whole record and then count lines of the next. With five lines to a record and a
        // count of 2, the lines have indexes 0 to 6 and the first missing one is 7.
        Lines lines(kLinesPerRecord + count, "x");
        const EntryLines entries = EntryLines::FromLines(lines);
        EntryLines::Cursor cursor(entries);
        DataFileRecord record;
        ASSERT_TRUE(ReadRecord(cursor, record)) << count;
        EXPECT_FALSE(ReadRecord(cursor, record)) << count;
        EXPECT_EQ(cursor.index(), kLinesPerRecord + count);
    }
}

TEST(DataFileRecord, RecordsNameSubfoldersWhereARecordsNameHoldsASlash) {
    // The slash in "1/2" stands in the time field, and only names count. The next check has its
    // slash in the second record's name, so looking at the first record is not enough.
    EXPECT_FALSE(RecordsNameSubfolders(EntryLines::FromLines({"a.dll", "1/2", "3", "", ""})));
    EXPECT_TRUE(RecordsNameSubfolders(
        EntryLines::FromLines({"a.dll", "t", "1", "", "", "sub/b.dll", "t", "1", "", ""})));
}

// Each record of a data file that reads as code page 932 (and is not UTF-8)
// takes the reading that finds its file in B; B is asked of no name that
// reads alike both ways.
TEST(RecordAsItFindsItsFile, TakesTheReadingThatFindsItsFile) {
    const auto record = [](const char* name, const char* productVersion = "") {
        DataFileRecord r;
        r.name = name;
        r.time = "2002/01/29 09:05:08";
        r.size = "1";
        r.productVersion = productVersion;
        return r;
    };
    // These bytes cannot pass as UTF-8: 0xCD opens a sequence of two bytes, and 0xDE cannot
    // continue it.
    const std::string beta = "1.0 \xcd\xde\xb0\xc0";  // "ﾍﾞｰﾀ" in code page 932
    const struct {
        const char* what;
        // The same bytes of a data file read twice: converted takes them as code page 932, written
        // leaves them as they stand. Byte 0xDC, Ü in Latin-1, is a half-width katakana in code
        // page 932, whose UTF-8 form is EF BE 9C.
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
    // B decides first, and the name as written wins if B holds both. So "\xc3\xbd.TXT", though
    // valid UTF-8, gives way to the converted name B holds. Where B holds neither, or the names
    // are alike, the written reading is taken if it is UTF-8 and the converted one if not.
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        const DataFileRecord taken =
            RecordAsItFindsItsFile(c.converted, c.written, [&](const std::string& name) {
                asked.push_back(name);
                return c.inB.count(name) > 0;
            });
        const DataFileRecord& expected = c.takesWritten ? c.written : c.converted;
        // Comparing the lines covers all fields, which matters where the names are alike and only
        // the product version shows which reading was taken.
        EXPECT_EQ(RecordLines(taken), RecordLines(expected)) << c.what;
        if (c.converted.name == c.written.name) {
            // Either reading would get the same answer from B, so a question could settle nothing.
            EXPECT_EQ(asked, std::vector<std::string>{}) << c.what;
        }
    }
}

}  // namespace
}  // namespace quorvane
