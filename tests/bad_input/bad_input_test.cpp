// Inputs that anyone can craft, and failures in the middle of work: each test
// names what the user gets.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>

#include "cli_runner.h"
#include "core/comparison.h"
#include "core/errors.h"
#include "core/file_version_strings.h"
#include "core/report_lines.h"
#include "core/report_text.h"
#include "datafile/data_file_reader.h"
#include "datafile/data_file_writer.h"
#include "facts_of_path.h"
#include "pe_layout.h"
#include "test_support.h"
#include "version_resource/byte_view.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

using CliResult = test::ProgramResult;
using test::RunCli;

class BadInput : public ::testing::Test {
  protected:
    std::string Put(const std::string& relative, const std::string& bytes) {
        return dir.writeDated(relative, bytes);
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    Comparison core;
};

TEST_F(BadInput, APeFileWhoseResourceDirectoryLoopsOntoItselfHasNoVersionAndTheComparisonGoesOn) {
    auto bytes = test::ReadBytes(test::Fixture("pe/first.dll"));
    const test::PeLayout w = test::LayoutOf(bytes);
    auto selfLoop = bytes;  // the language table names itself as its first entry's table
    test::Put32(selfLoop, w.level3 + 20,
                0x80000000u | static_cast<std::uint32_t>(w.level3 - w.resourceRoot));
    auto rootLoop = bytes;  // the name table points back at the root
    test::Put32(rootLoop, w.level2 + 20, 0x80000000u);
    for (const auto* looped : {&selfLoop, &rootLoop}) {
        test::WriteBytes(dir.make("a/lib.dll"), *looped);
        test::CopyFixture("pe/first.dll", dir.path() + "/b/lib.dll");
        test::SetLocalLastWrite(dir.path() + "/a/lib.dll", 2002, 1, 29, 9, 5, 8);
        test::SetLocalLastWrite(dir.path() + "/b/lib.dll", 2002, 1, 29, 9, 5, 8);
        core.clear();
        core.compare(ComparedSides::Directories(dir.path() + "/a", dir.path() + "/b"));
        EXPECT_EQ(core.resultLines,
                  (Lines{"lib.dll", "FIRST.DLL", "Quorvane Test Co.", "prod a: ", " ver b: 1.2",
                         "file a: ", " ver b: 1.2.3.4", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
    }
}

TEST_F(BadInput, AVersionBlockClaimingFourGigabytesIsReadWithinTheFileAndKeepsItsValues) {
    auto bytes = test::ReadBytes(test::Fixture("pe/first.dll"));
    const test::PeLayout w = test::LayoutOf(bytes);
    const std::size_t dataEntry = w.dataEntry;
    test::Put32(bytes, dataEntry + 4, 0xFFFFFFFFu);
    const std::string path = dir.make("claims-4gb.dll");
    test::WriteBytes(path, bytes);
    EXPECT_EQ(test::VersionsOfPath(path, VersionLookup::WithFallback).FileVersion, "1.2.3.4");
}

TEST_F(BadInput, AFileThatShrankAfterItWasMeasuredGivesAllItsValuesOrNone) {
    // The file is measured when it is opened; whatever it lost since, at
    // whatever length it now ends, a read gives all its values or none. (Data
    // after the version block, as many files have, lets some cuts keep it.)
    auto whole = test::ReadBytes(test::Fixture("pe/first.dll"));
    whole.resize(whole.size() + 8192, 0);
    // Each length a file of its own, opened with the length it had before.
    const auto opened = [&](std::size_t length) {
        const std::string path = dir.path() + "/shrunk-" + std::to_string(length) + ".dll";
        test::WriteBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + length));
        OpenedFile file = OpenIfRegular(path);
        file.status.length = static_cast<std::int64_t>(whole.size());
        return file;
    };
    const VersionStrings full = VersionStringsOf(opened(whole.size()), VersionLookup::WithFallback);
    ASSERT_EQ(full.ProductVersion, "1.2");
    std::size_t withValues = 0;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const OpenedFile shrunk = opened(length);
        const VersionStrings v = VersionStringsOf(shrunk, VersionLookup::WithFallback);
        EXPECT_TRUE(v == VersionStrings{} || v == full) << length;
        withValues += v == full;
    }
    // Cut before the end of what the reader needs there is nothing; after it, all.
    EXPECT_GT(withValues, 0u);
    EXPECT_LT(withValues, whole.size());
}

#ifndef _WIN32  // POSIX only
TEST_F(BadInput, TenThousandAwkwardNamesAreComparedSavedAndReadBackWithoutShiftingARecord) {
    const std::string a = dir.mkdir("a");
    const std::string b = dir.mkdir("b");
    const std::string awkward[] = {"new\nline",       "tab\there", "cr\rhere",
                                   "bad\xff\xfeutf8", " padded ",  std::string(251, 'n')};
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i) {
        std::string name = awkward[i % 6];
        const std::string number = std::to_string(i);
        if (name.size() > 200)
            name.replace(0, number.size(), number);  // 255 bytes with the suffix below
        else
            name += number;
        name += ".bin";
        names.push_back(name);
    }
    std::size_t withLineBreak = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string content = std::to_string(i % 7);
        for (const auto& side : {a, b}) {
            const std::string path = side + "/" + names[i];
            test::WriteBytes(path, std::vector<std::uint8_t>(content.begin(), content.end()));
            test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
        }
        withLineBreak += names[i].find_first_of("\r\n") != std::string::npos;
    }
    ASSERT_EQ(names[5].size(), 255u);  // the longest name a Linux file system takes

    core.compare(ComparedSides::Directories(a, b));
    EXPECT_EQ(core.resultLines, (Lines{"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "0 / 10000"}));

    const std::string data = dir.path() + "/a.dat";
    std::vector<DataFileItem> items;
    for (const auto& n : names) items.push_back({n, true});
    DataFileRecorder recorder;
    ASSERT_FALSE(WriteDataFile(recorder, data, a, items));
    const DataFileContents contents = ReadDataFile(data);
    ASSERT_EQ(contents.entryLines.size(), 5u * names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(contents.entryLines[5 * i + 1], "2002/01/29 09:05:08") << i;
        ASSERT_EQ(contents.entryLines[5 * i + 2], "1") << i;
    }

    Comparison fresh;
    fresh.compare(ComparedSides::RecordsAgainst(contents.entryLines, b));
    // A name holding a line break is recorded with a blank in its place, so
    // it finds no file in B; every other record finds its file unchanged.
    EXPECT_EQ(fresh.resultLines, (Lines{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数",
                                        "0 / " + std::to_string(names.size() - withLineBreak)}));
}
#endif

TEST_F(BadInput, ADataFileOf100MegabytesIsReadWholeAndCompared) {
    std::string text = "// quorvane data\r\n";
    const std::string record =
        std::string(1000, 'n') + "\r\n2002/01/29 09:05:08\r\n12345\r\n1.0\r\n1.0\r\n";
    while (text.size() < 100u * 1024 * 1024) text += record;
    const std::string data = dir.write("big.dat", text);
    const std::size_t records = (text.size() - 18) / record.size();
    text.clear();
    text.shrink_to_fit();

    const DataFileContents contents = ReadDataFile(data);
    ASSERT_EQ(contents.entryLines.size(), records * 5);
    core.compare(ComparedSides::RecordsAgainst(contents.entryLines, dir.mkdir("b")));
    EXPECT_EQ(core.resultLines, (Lines{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
}

TEST_F(BadInput, ADataFileWithOneTenMegabyteLineKeepsItWholeAndFindsNoSuchFile) {
    const std::string huge(10u * 1024 * 1024, 'h');
    const std::string data =
        dir.write("long-line.dat", "// quorvane data\r\n" + huge + "\r\nt\r\n1\r\n\r\n\r\n");
    const DataFileContents contents = ReadDataFile(data);
    ASSERT_EQ(contents.entryLines.size(), 5u);
    EXPECT_EQ(contents.entryLines[0].size(), huge.size());
    core.compare(ComparedSides::RecordsAgainst(contents.entryLines, dir.mkdir("b")));
    EXPECT_EQ(core.resultLines, (Lines{"差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "0 / 0"}));
}

#ifndef _WIN32  // POSIX only
TEST_F(BadInput, UnderAnyCapOnTheAddressSpaceAComparisonEndsWithAnAnswerOrTheMemoryMessage) {
    if (test::BuiltWithAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer cannot run under a cap on the address space";
    // Enough files for many chunks, so that threads start, and caps from
    // where no thread can start to where all of them can; threads and their
    // rings cannot be had, or only some, and memory runs out on any of them.
    for (int i = 0; i < 4000; ++i) {
        Put("a/f" + std::to_string(i) + ".txt", "1");
        Put("b/f" + std::to_string(i) + ".txt", i % 100 == 0 ? "22" : "1");
    }
    const std::string a = dir.path() + "/a", b = dir.path() + "/b";
    for (std::uint64_t mib = 60; mib <= 200; mib += 20) {
        test::ProgramOptions options;
        options.memoryLimit = mib << 20;
        const auto r = test::RunProgram({QUORVANE_CLI, "compare", a, b}, options);
        ASSERT_EQ(r.signal, 0) << mib << " MiB";
        if (r.exit == 1) {
            EXPECT_TRUE(r.out.ends_with("40 / 4000\nAにだけ / Bにだけ\n0 / 0\n")) << mib << " MiB";
        } else {
            EXPECT_EQ(r.exit, 2) << mib << " MiB";
            EXPECT_EQ(r.err, "quorvane-cli: メモリが足りません\n") << mib << " MiB";
        }
    }
}
#endif

TEST_F(BadInput, ADataFileThatIsADirectoryGivesTheOpenErrorAndExitTwo) {
    const std::string notAFile = dir.mkdir("folder.dat");
    const CliResult r = RunCli({"compare", "--data", notAFile, dir.mkdir("b")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + notAFile + " は開けません: Is a directory\n");
    EXPECT_EQ(r.out, "");
}

#ifndef _WIN32  // POSIX only
TEST_F(BadInput, FifosInBothDirectoriesNeitherBlockNorCount) {
    const std::string a = dir.mkdir("a");
    const std::string b = dir.mkdir("b");
    ASSERT_EQ(mkfifo((a + "/pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((b + "/pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((a + "/only-a-is-a-fifo").c_str(), 0644), 0);
    Put("b/only-a-is-a-fifo", "x");
    Put("a/only-b-is-a-fifo", "x");
    ASSERT_EQ(mkfifo((b + "/only-b-is-a-fifo").c_str(), 0644), 0);
    Put("a/plain", "1");
    Put("b/plain", "1");
    // A file whose partner is a FIFO is on its own side only.
    CliResult r = RunCli({"compare", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "Aにだけあるﾌｧｲﾙ\nonly-b-is-a-fifo\n\nBにだけあるﾌｧｲﾙ\nonly-a-is-a-fifo\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\nAにだけ / Bにだけ\n1 / 1\n");
    r = RunCli({"compare", "--same-names-only", a, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\n");
    const CliResult info = RunCli({"info", a + "/pipe"});
    EXPECT_EQ(info.exit, 2);
}

TEST_F(BadInput, AFileWithoutReadPermissionOnEitherSideIsListedWithSizeMinusOne) {
    Put("a/locked-in-a", "1234");
    Put("b/locked-in-a", "1234");
    Put("a/locked-in-b", "1234");
    Put("b/locked-in-b", "1234");
    chmod((dir.path() + "/a/locked-in-a").c_str(), 0);
    chmod((dir.path() + "/b/locked-in-b").c_str(), 0);
    test::OpenForEveryone(dir);
    const std::string report = test::RunWithoutRoot([&] {
        core.compare(ComparedSides::Directories(dir.path() + "/a", dir.path() + "/b"));
        return ReportText(core.resultLines);
    });
    EXPECT_EQ(report,
              "locked-in-a\r\nsize a: -1\r\n     b: 4\r\n\r\n"
              "locked-in-b\r\nsize a: 4\r\n     b: -1\r\n\r\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n2 / 2\r\n");
}
#endif

// Renders what a comparison finds, and removes a directory right after the
// first differing file was reported.
class RemoveAfterFirstDifference : public ComparisonSink {
  public:
    RemoveAfterFirstDifference(std::vector<std::string>& lines, std::string directory)
        : lines_(lines), directory_(std::move(directory)) {}
    void difference(const FileDifference& d) override {
        lines_.difference(d);
        fs::remove_all(directory_);
    }
    void summary(const ComparisonSummary& s) override { lines_.summary(s); }

  private:
    ReportLinesSink lines_;
    std::string directory_;
};

#ifndef _WIN32  // POSIX only
TEST_F(BadInput, DirectoryBRemovedInTheMiddleOfAComparisonEndsWithTheSummaryOfWhatWasFound) {
    const std::string a = dir.mkdir("a");
    for (unsigned threads : {1u, 4u}) {
        const std::string b = dir.mkdir("b");
        for (int i = 0; i < 5000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f%05d", i);
            if (threads == 1) dir.writeDated(std::string("a/") + name, "x");
            dir.writeDated(std::string("b/") + name, i == 2499 ? "yy" : "x");
        }
        Comparison comparison;
        ComparisonOptions options;
        options.threads = threads;
        comparison.setOptions(options);
        RemoveAfterFirstDifference sink(comparison.resultLines, b);
        comparison.setSink(&sink);
        comparison.compare(ComparedSides::Directories(a, b));
        const auto& lines = comparison.resultLines;
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
                  (Lines{"f02499", "size a: 1", "     b: 2", ""}));
        EXPECT_EQ(lines[lines.size() - 2], "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数");
        if (threads == 1) {
            // The directory held open is empty once removed: nothing after f02499 is in it.
            EXPECT_EQ(lines.size(), 6u);
            EXPECT_EQ(lines[5], "1 / 2500");
            continue;
        }
        // Files looked up ahead of the removal still count; one that was found
        // but gone when it was opened shows the size -1, as it would in a
        // lookup that the removal fell into the middle of.
        const std::size_t blocks = (lines.size() - 2) / 4;
        int differing = 0, same = 0;
        ASSERT_EQ(std::sscanf(lines.back().c_str(), "%d / %d", &differing, &same), 2);
        EXPECT_EQ(differing, static_cast<int>(blocks));
        EXPECT_GE(same, 2500);
        EXPECT_LE(same, 5000);
        for (std::size_t block = 1; block < blocks; ++block)
            EXPECT_EQ(lines[4 * block + 2], "     b: -1") << lines[4 * block];
    }
}

#endif

#ifndef _WIN32
// Runs work in a child with its own mount table, where a 64 KiB file system
// is mounted at mountPoint; gives what work returned, or nothing without root.
std::optional<std::string> OnAFullDisk(const std::string& mountPoint,
                                       const std::function<std::string()>& work) {
    if (geteuid() != 0) return std::nullopt;
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            _exit(3);
        const std::string result = work();
        (void)write(fds[1], result.data(), result.size());
        _exit(0);
    }
    close(fds[1]);
    const std::string result = test::DrainFd(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) return std::nullopt;
    return result;
}

// Fills the file system at dir up to its last bytes.
void Fill(const std::string& dir) {
    const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
}

TEST_F(BadInput, ASaveOnAFullDiskSaysCannotSaveAndKeepsThePreviousFilesWhole) {
    const std::string disk = dir.mkdir("disk");
    Put("a/x.txt", "1");
    const auto result = OnAFullDisk(disk, [&] {
        const std::string report = disk + "/report.txt";
        const std::string data = disk + "/a.dat";
        test::WriteBytes(report, {'o', 'l', 'd'});
        test::WriteBytes(data, {'o', 'l', 'd'});
        Fill(disk);
        std::string out;
        const Lines lines(5000, "a line long enough that the report cannot fit on this disk");
        out += !SaveReport(report, lines) ? "report saved; " : "report: cannot save!; ";
        DataFileRecorder recorder;
        out += !WriteDataFile(recorder, data, dir.path() + "/a", {{"x.txt", true}})
                   ? "data saved; "
                   : "data: cannot save!; ";
        out += test::ReadFile(report) + "/" + test::ReadFile(data) + "; ";
        // The command-line tool keeps an older report too.
        fs::remove(disk + "/filler");
        test::WriteBytes(disk + "/cli-report.txt", {'o', 'l', 'd'});
        Fill(disk);
        const CliResult r = RunCli(
            {"compare", dir.path() + "/a", dir.path() + "/a", "-o", disk + "/cli-report.txt"});
        out += std::to_string(r.exit) + " " + r.err + test::ReadFile(disk + "/cli-report.txt");
        return out;
    });
    if (!result) GTEST_SKIP() << "mounting a small file system needs root";
    EXPECT_EQ(*result, "report: cannot save!; data: cannot save!; old/old; 2 quorvane-cli: " +
                           disk + "/cli-report.txt: cannot save!: No space left on device\nold");
}
#endif

}  // namespace
}  // namespace quorvane
