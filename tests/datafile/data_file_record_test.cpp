#include "datafile/data_file_record.h"

#include <gtest/gtest.h>

#include "datafile/data_file_text.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// What the writer makes of records, the reader takes back as they were, line
// breaks inside a field made blanks.
TEST(DataFileRecord, ARecordsTextReadsBackAsItWasRecorded) {
    const DataFileRecord written[] = {
        {"a.dll", "2002/01/29 09:05:08", "512", "1.0", "1.0.0.1"},
        {"name\nwith\rbreaks", "", "-1", "8.0\r\nbeta", ""},
    };
    Lines lines;
    for (const auto& record : written)
        for (auto& line : RecordLines(record)) lines.push_back(std::move(line));
    const std::string text = DataFileText(lines);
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
    EXPECT_EQ(read.productVersion, "8.0  beta");
    EXPECT_FALSE(ReadRecord(cursor, read));
}

// A record cut short says where: the index of its first missing line.
TEST(DataFileRecord, TheLinesEndingInsideARecordGiveTheFirstMissingLine) {
    for (std::size_t count = 1; count < kLinesPerRecord; ++count) {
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
    EXPECT_FALSE(RecordsNameSubfolders(EntryLines::FromLines({"a.dll", "1/2", "3", "", ""})));
    EXPECT_TRUE(RecordsNameSubfolders(
        EntryLines::FromLines({"a.dll", "t", "1", "", "", "sub/b.dll", "t", "1", "", ""})));
}

}  // namespace
}  // namespace quorvane
