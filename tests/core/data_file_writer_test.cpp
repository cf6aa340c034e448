/*
 * Saves data files for a temporary directory and checks the exact bytes written, the records read
 * back and what a failed save leaves behind. Each test puts dated files under `a`, lists them with
 * a checked flag and passes them to WriteDataFile, whose result converts to false on success. The
 * output is then inspected as raw text or through ReadDataFile, and two tests also compare the
 * records with the directory they came from. The time zone is pinned because records hold local
 * time.
 */
#include "core/data_file_writer.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/comparison.h"
#include "core/data_file_reader.h"
#include "core/errors.h"
#include "recording_sink.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

class DataFileWriter : public ::testing::Test {
  protected:
    DataFileWriter() { a = dir.mkdir("a"); }

    std::string Put(const std::string& name, const std::string& bytes, int hour = 9) {
        return dir.writeDated("a/" + name, bytes, hour);
    }
    // The time is set after copying, since the copy's own write time would differ from run to run
    // and appear in the record.
    std::string PutFixture(const std::string& fixture, const std::string& name) {
        const std::string path = test::CopyFixture("pe/" + fixture, a + "/" + name);
        test::SetLocalLastWrite(path, 2001, 12, 3, 14, 30, 0);
        return path;
    }

    // POSIX zone strings count hours west of UTC as positive, so JST-9 is nine hours ahead of UTC.
    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a;
    // Compares a data file's records with directory A: none of them may differ.
    void ExpectNoDifference(const EntryLines& records, std::int32_t sameName) {
        Comparison core;
        test::RecordingSink found;
        core.setSink(&found);
        core.compare(ComparedSides::RecordsAgainst(records, a));
        EXPECT_TRUE(found.differences.empty());
        // Must be an ASSERT, because the lines below dereference the optional. It leaves only this
        // helper, so the calling test carries on.
        ASSERT_TRUE(found.summaryFound);
        EXPECT_EQ(found.summaryFound->heading, kDataFileSummaryHeading);
        EXPECT_EQ(found.summaryFound->diffCount, 0);
        EXPECT_EQ(found.summaryFound->sameNameCount, sameName);
    }

    DataFileRecorder recorder;
};

TEST_F(DataFileWriter, WritesTheHeaderAndFiveLinesPerCheckedFile) {
    PutFixture("first.dll", "SAMPLE.DLL");
    Put("readme.txt", std::string(512, 'x'));
    Put("skipped.txt", "not checked");
    const std::string path = dir.path() + "/a.dat";
    ASSERT_FALSE(WriteDataFile(
        recorder, path, a, {{"SAMPLE.DLL", true}, {"readme.txt", true}, {"skipped.txt", false}}));
    // The product version line comes before the file version line: 1.2, then 1.2.3.4. A file
    // without a version still gets both lines, empty, so a record keeps its five lines and the
    // next name stays in step.
    EXPECT_EQ(test::ReadFile(path),
              "// quorvane data\r\n"
              "SAMPLE.DLL\r\n2001/12/03 14:30:00\r\n4608\r\n1.2\r\n1.2.3.4\r\n"
              "readme.txt\r\n2002/01/29 09:05:08\r\n512\r\n\r\n\r\n");
}

TEST_F(DataFileWriter, RecordsOnlyTheFirstTranslationsValues) {
    PutFixture("fallback.dll", "fallback.dll");
    const std::string path = dir.path() + "/a.dat";
    // The trailing slash is deliberate: the directory is accepted with or without one.
    ASSERT_FALSE(WriteDataFile(recorder, path, a + "/", {{"fallback.dll", true}}));
    EXPECT_EQ(ReadDataFile(path).entryLines.toVector(),
              (Lines{"fallback.dll", "2001/12/03 14:30:00", "4608", "", ""}));
}

#ifndef _WIN32  // POSIX only
TEST_F(DataFileWriter, ALineBreakInsideAFieldShiftsNoRecord) {
    PutFixture("linebreak.dll", "breaks.dll");
    // The record holds this name with spaces in place of the breaks. No file in the directory
    // bears that name, so the comparison below counts two same names out of three records and
    // still lists no difference.
    Put("name\nwith\rbreaks", "1");
    Put("z.txt", "1");
    const std::string path = dir.path() + "/a.dat";
    ASSERT_FALSE(WriteDataFile(
        recorder, path, a, {{"breaks.dll", true}, {"name\nwith\rbreaks", true}, {"z.txt", true}}));
    const EntryLines entries = ReadDataFile(path).entryLines;
    // Three records of five lines. Record n starts at index 5 * n, so 3 and 4 are the first
    // record's version lines, and 5 and 10 the next two names. One surviving line break would
    // shift them all.
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[3], "8.0  beta");
    EXPECT_EQ(entries[4], "8.0 rc1");
    EXPECT_EQ(entries[5], "name with breaks");
    EXPECT_EQ(entries[10], "z.txt");

    // Compared with its own directory, the data file lists nothing.
    ExpectNoDifference(entries, 2);
}
#endif

TEST_F(DataFileWriter, ARoundTripThroughItsOwnDirectoryListsNoFile) {
    PutFixture("first.dll", "first.dll");
    PutFixture("japanese.dll", "日本語.dll");
    Put("midnight.txt", "", 0);
    Put(" blank name ", "x");
    const std::string path = dir.path() + "/a.dat";
    const std::vector<DataFileItem> items = {
        {"first.dll", true}, {"日本語.dll", true}, {"midnight.txt", true}, {" blank name ", true}};
    ASSERT_FALSE(WriteDataFile(recorder, path, a, items));
    const DataFileContents contents = ReadDataFile(path);
    ASSERT_EQ(contents.header, DataFileHeader::Present);
    EXPECT_EQ(contents.entryLines.size(), 20u);
    ExpectNoDifference(contents.entryLines, 4);
}

TEST_F(DataFileWriter, SavingOverACheckedFileRecordsItAsItWasBefore) {
    // The output path is itself one of the checked files. The record must show size 12, the length
    // of "old contents", so its facts have to be gathered before the target is replaced.
    const std::string target = Put("state.dat", "old contents");
    ASSERT_FALSE(WriteDataFile(recorder, target, a, {{"state.dat", true}}));
    EXPECT_EQ(ReadDataFile(target).entryLines.toVector(),
              (Lines{"state.dat", "2002/01/29 09:05:08", "12", "", ""}));
}

#ifndef _WIN32  // POSIX only
TEST_F(DataFileWriter, AFailedSaveLeavesAnExistingFileAsItWas) {
    Put("x.txt", "1");
    const std::string existing = dir.write("locked/a.dat", "// quorvane data\r\nprevious\r\n");
    // A folder without write permission refuses new entries. Root ignores permission bits, so the
    // save runs through RunWithoutRoot.
    chmod((dir.path() + "/locked").c_str(), 0555);
    test::OpenForEveryone(dir);
    EXPECT_EQ(
        test::RunWithoutRoot([&] {
            DataFileRecorder r;
            return !WriteDataFile(r, existing, a, {{"x.txt", true}}) ? "saved" : "cannot save!";
        }),
        "cannot save!");
    EXPECT_EQ(test::ReadFile(existing), "// quorvane data\r\nprevious\r\n");
    // A missing parent folder is reported through the returned error, not by an exception.
    EXPECT_TRUE(WriteDataFile(recorder, dir.path() + "/missing/a.dat", a, {{"x.txt", true}}));
}
#endif

TEST_F(DataFileWriter, AFileWhoseTimeCannotBeReadStopsTheSaveBeforeWriting) {
    Put("x.txt", "1");
    const std::string old = Put("old.txt", "1");
    // One year before 1980, the first year a record's time can hold. The file comes second in the
    // list, so the save fails after a good record and must still not have touched the target.
    test::SetLocalLastWrite(old, 1979, 1, 1, 0, 0, 0);
    const std::string existing = dir.write("a.dat", "keep me");
    EXPECT_THROW(WriteDataFile(recorder, existing, a, {{"x.txt", true}, {"old.txt", true}}),
                 ConversionError);
    EXPECT_EQ(test::ReadFile(existing), "keep me");
}

#ifndef _WIN32  // POSIX only
TEST_F(DataFileWriter, AnUnreadableFileIsRecordedWithSizeMinusOne) {
    const std::string locked = Put("locked.txt", "12345");
    chmod(locked.c_str(), 0);
    test::OpenForEveryone(dir);
    // The output goes to a folder open to everyone, because the unprivileged user must be able to
    // create the file there.
    const std::string out = dir.path() + "/out";
    dir.mkdir("out");
    chmod(out.c_str(), 0777);
    const std::string text = test::RunWithoutRoot([&] {
        DataFileRecorder r;
        WriteDataFile(r, out + "/a.dat", a, {{"locked.txt", true}});
        return test::ReadFile(out + "/a.dat");
    });
    // The time can still be read without permission to open the file, so only the size turns into
    // -1.
    EXPECT_EQ(text, "// quorvane data\r\nlocked.txt\r\n2002/01/29 09:05:08\r\n-1\r\n\r\n\r\n");
}
#endif

}  // namespace
}  // namespace quorvane
