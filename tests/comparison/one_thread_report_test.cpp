// Every thread and I/O setting gives the one-thread report. The comparison
// opens each file once and reads it through its descriptor, many files at
// once on several threads: every way of running it (one thread; several,
// with the kernel's batches of requests or with single calls; under low
// limits on descriptors) is held to the one-thread run, in what it reports,
// counts and leaves behind, also when it stops with an error or on request;
// and the one-thread run is held to a straightforward reference that reads
// each fact by its path, on a generated tree, line for line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <thread>

#include "core/comparison.h"
#include "core/data_file_reader.h"
#include "core/data_file_recorder.h"
#include "core/data_file_writer.h"
#include "core/errors.h"
#include "facts_of_path.h"
#include "platform/file_batch.h"
#include "platform/sha256.h"
#include "report/text_report.h"
#include "reporting_comparison.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The SHA-256 of a file read whole by its path.
std::string HashOfPath(const std::string& path) {
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    Sha256 hash;
    hash.add(bytes);
    std::string hex;
    for (const std::uint8_t byte : hash.finish()) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Every file of a directly in a, in name order, compared by path, each fact
// read on its own; the contents, where asked for, by the whole files' bytes.
std::vector<std::string> ReferenceComparison(const std::string& a, const std::string& b,
                                             std::uint8_t facts = kDefaultFacts) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(a))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> lines;
    int same = 0, differing = 0;
    for (const auto& name : names) {
        const std::string pathA = a + "/" + name, pathB = b + "/" + name;
        if (!fs::is_regular_file(pathA)) continue;
        if (!fs::is_regular_file(pathB)) continue;
        ++same;
        FileFacts factsA, factsB;
        factsA.size = test::SizeTextOfPath(pathA);
        factsB.size = test::SizeTextOfPath(pathB);
        factsA.time = test::TimeTextOfPath(pathA);
        factsB.time = test::TimeTextOfPath(pathB);
        const VersionStrings versionsA = test::VersionsOfPath(pathA, VersionLookup::WithFallback);
        factsA.productVersion = versionsA.ProductVersion;
        factsA.fileVersion = versionsA.FileVersion;
        const VersionStrings versionsB = test::VersionsOfPath(pathB, VersionLookup::WithFallback);
        factsB.productVersion = versionsB.ProductVersion;
        factsB.fileVersion = versionsB.FileVersion;
        if ((facts & kContentFact) && factsA.size == factsB.size &&
            test::ReadBytes(pathA) != test::ReadBytes(pathB)) {
            factsA.content = HashOfPath(pathA);
            factsB.content = HashOfPath(pathB);
        }
        const std::uint8_t differs = DifferingFacts(factsA, factsB, facts);
        if (!differs) continue;
        ++differing;
        AppendFileBlock(lines, {name, versionsB.OriginalFilename, versionsB.CompanyName, factsA,
                                factsB, differs});
    }
    AppendSummary(lines, {kDirectorySummaryHeading, differing, same});
    return lines;
}

// 600 files on each side, of every kind of difference, a tenth of them PE
// files; some hidden, some only in a, some a directory in b, some a link in b
// to a file outside b.
void MakeGeneratedTree(const std::string& a, const std::string& b) {
    const std::string outside = b + "/../outside";
    fs::create_directories(outside);
    const std::vector<std::string> fixtures = {"first.dll",    "first64.dll",  "first_v2.dll",
                                               "fallback.dll", "order.dll",    "japanese.dll",
                                               "long.dll",     "noversion.dll"};
    std::mt19937 random(20021029);
    for (int i = 0; i < 600; ++i) {
        const std::string name = (i % 17 == 0 ? "." : "") + std::string("f") + std::to_string(i) +
                                 (i % 3 == 0 ? ".dll" : ".txt");
        const int kind = static_cast<int>(random() % 8);
        for (const std::string& side : {a, b}) {
            const bool isB = side == b;
            const std::string path = side + "/" + name;
            if (kind == 7 && isB) {
                continue;  // only in a
            } else if (kind == 6 && isB) {
                fs::create_directory(path);  // a directory in b
                continue;
            } else if (kind == 5 && isB) {
                const std::string target = outside + "/" + name;
                test::WriteBytes(target,
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(i), 'z'));
                test::SetLocalLastWrite(target, 2002, 1, 29, 9, 5, 8);
#ifndef _WIN32
                fs::create_symlink(target, path);
#else
                fs::copy_file(test::FsPath(target), test::FsPath(path));  // Wine makes no links
                test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
#endif
                continue;
            } else if (i % 3 == 0) {
                const auto& fixture = fixtures[(i + (isB && kind == 1 ? 1 : 0)) % fixtures.size()];
                test::CopyFixture("pe/" + fixture, path);
            } else {
                std::vector<std::uint8_t> bytes(
                    static_cast<std::size_t>(i % 50 + (isB && kind == 2)), 'x');
                // Some of the same size, time and versions differ in one byte.
                if (isB && i % 13 == 1 && !bytes.empty()) bytes[bytes.size() / 2] = 'q';
                test::WriteBytes(path, bytes);
            }
            const int hour = (isB && kind == 3) ? 13 : 9;
            const int second =
                (i % 30) * 2 + ((isB && kind == 4) ? 1 : 0);  // within one two-second step
            test::SetLocalLastWrite(path, 2002, 1, 29, hour, 5, second);
        }
    }
}

TEST(CompareAgainstReference, GivesTheReferenceReportOnAGeneratedTree) {
    test::ScopedTimeZone tz("JST-9");
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = dir.mkdir("b");
    MakeGeneratedTree(a, b);
    dir.mkdir("a/subdir");
    test::ReportingComparison optimised;
    optimised.compare(ComparedSides::Directories(a, b));
    EXPECT_EQ(optimised.report, ReferenceComparison(a, b));
    EXPECT_GT(optimised.counts().differing, 50);
    EXPECT_GT(optimised.counts().sameName, 300);

    test::ReportingComparison withContents;
    ComparisonOptions everyFact;
    everyFact.facts = kEveryFact;
    withContents.setOptions(everyFact);
    withContents.compare(ComparedSides::Directories(a, b));
    EXPECT_EQ(withContents.report, ReferenceComparison(a, b, kEveryFact));
    EXPECT_GT(withContents.counts().differing, optimised.counts().differing + 10);
}

// One way of running a comparison.
struct Way {
    const char* name;
    unsigned threads;
    bool batches;  // the kernel's batches of requests, where it has them
    // The limit on open descriptors during the run (0: as it is), which the
    // run must keep far below.
    std::uint64_t openFileLimit = 0;
};

// How many descriptors the process holds open now (where the system tells).
std::size_t OpenDescriptors() {
    std::size_t open = 0;
#ifndef _WIN32
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++open;
#endif
    return open;
}

// Lowers the limit on open descriptors for the life of the object.
class ScopedOpenFileLimit {
  public:
    explicit ScopedOpenFileLimit(std::uint64_t limit) {
#ifndef _WIN32
        getrlimit(RLIMIT_NOFILE, &saved_);
        struct rlimit lowered = saved_;
        if (limit > 0) lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
#else
        (void)limit;
#endif
    }
    ~ScopedOpenFileLimit() {
#ifndef _WIN32
        setrlimit(RLIMIT_NOFILE, &saved_);
#endif
    }
    ScopedOpenFileLimit(const ScopedOpenFileLimit&) = delete;
    ScopedOpenFileLimit& operator=(const ScopedOpenFileLimit&) = delete;

  private:
#ifndef _WIN32
    struct rlimit saved_ {};
#endif
};

// Renders into lines, and counts the descriptors open as each differing file
// comes, while the threads are at work.
class CountingSink : public ComparisonSink {
  public:
    explicit CountingSink(std::vector<std::string>& lines) : lines_(lines) {}
    void difference(const FileDifference& difference) override {
        lines_.difference(difference);
        mostOpen = std::max(mostOpen, OpenDescriptors());
    }
    void unmatched(Side side, const std::string& name) override { lines_.unmatched(side, name); }
    void same(const FileDifference& pair) override {
        lines_.difference(pair);  // its name and an empty line
        sameHashes.push_back(pair.a.content + " " + pair.b.content);
    }
    void summary(const ComparisonSummary& summary) override { lines_.summary(summary); }
    std::size_t mostOpen = 0;
    std::vector<std::string> sameHashes;

  private:
    TextReportSink lines_;
};

// What a run leaves: its lines and counters, the files it could not read,
// and the error it stopped with.
struct RunResult {
    std::vector<std::string> lines;
    std::int32_t same = 0, differing = 0;
    std::int64_t onlyInA = 0, onlyInB = 0;
    std::vector<UnreadableFile> unreadable;
    std::string error;
    std::vector<std::string> sameHashes;
    bool operator==(const RunResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunResult& r) {
    out << r.lines.size() << " lines, " << r.differing << " / " << r.same << ", error \"" << r.error
        << "\"";
    for (const auto& line : r.lines) out << "\n  " << line;
    return out;
}

class EveryWayGivesTheOneThreadReport : public ::testing::TestWithParam<Way> {
  protected:
    void SetUp() override {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
        MakeGeneratedTree(a, b);
    }
    void TearDown() override { FileBatch::AllowTogether(true); }

    template <class Run>
    static RunResult RunWith(const Way& way, ComparisonOptions options, Run run) {
        FileBatch::AllowTogether(way.batches);
        test::ReportingComparison core;
        options.threads = way.threads;
        core.setOptions(options);
        CountingSink counting(core.report);
        core.setSink(&counting);
        RunResult result;
        try {
            const ScopedOpenFileLimit limit(way.openFileLimit);
            run(core);
        } catch (const QuorvaneError& e) {
            result.error = std::string(e.what()) + " " + e.subject() + " " + e.reason();
        }
        // Far below the limit: what the program holds besides, and half the rest.
        if (way.openFileLimit > 0) {
            EXPECT_LE(counting.mostOpen, 64 + (way.openFileLimit - 64) / 2) << way.name;
        }
        result.lines = core.report;
        result.sameHashes = counting.sameHashes;
        result.unreadable = core.unreadableFiles;
        result.same = core.counts().sameName;
        result.differing = core.counts().differing;
        result.onlyInA = core.counts().onlyInA;
        result.onlyInB = core.counts().onlyInB;
        FileBatch::AllowTogether(true);
        return result;
    }
    // The run of way against the one-thread run of the same.
    template <class Run>
    void ExpectSameAsOneThread(ComparisonOptions options, Run run) {
        const RunResult straight = RunWith({"one thread", 1, false}, options, run);
        const RunResult tried = RunWith(GetParam(), options, run);
        EXPECT_EQ(tried, straight);
        EXPECT_GT(straight.lines.size(), 2u);
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
    std::string a, b;
};

TEST_P(EveryWayGivesTheOneThreadReport, DirectoriesWithAndWithoutUnmatchedFiles) {
    for (bool unmatched : {false, true}) {
        ComparisonOptions options;
        options.unmatched = unmatched;
        ExpectSameAsOneThread(
            options, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
    }
    ComparisonOptions onlySizes;
    onlySizes.facts = kSizeFact;
    ExpectSameAsOneThread(
        onlySizes, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
    // The contents, with the pairs found the same and their hashes, too.
    for (bool reportSame : {false, true}) {
        ComparisonOptions everyFact;
        everyFact.facts = kEveryFact;
        everyFact.unmatched = true;
        everyFact.reportSame = reportSame;
        ExpectSameAsOneThread(
            everyFact, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
    }
}

TEST_P(EveryWayGivesTheOneThreadReport,
       AFileWhoseTimeCannotBeConvertedStopsEveryWayAtTheSamePoint) {
    // In A, late in the listing; and in B, where A's partner has a time.
    for (const std::string& side : {a, b}) {
        const std::string late = side == a ? a + "/f5.txt" : b + "/f52.txt";
        test::SetLocalLastWrite(late, 2108, 1, 1, 0, 0, 0);
        ExpectSameAsOneThread(
            {}, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
        test::SetLocalLastWrite(late, 2002, 1, 29, 9, 5, 8);
    }
}

TEST_P(EveryWayGivesTheOneThreadReport, SubfoldersWalkedAndOneThatCannotBeListedStopsAtItsPlace) {
    // 70 folders, some with a folder inside, more than a tight limit lets the
    // items under way hold open at once; and records naming their files.
    std::vector<std::string> records;
    for (const std::string& side : {a, b}) {
        for (int i = 0; i < 150; ++i) {
            const std::string relative = "m" + std::to_string(i % 70) +
                                         (i % 3 == 0 ? "/deeper" : "") + "/g" + std::to_string(i);
            const std::string name = side + "/" + relative;
            test::WriteBytes(
                dir.make(name.substr(dir.path().size() + 1)),
                std::vector<std::uint8_t>(
                    static_cast<std::size_t>(i % 5 + (side == b && i % 11 == 0)), 'y'));
            test::SetLocalLastWrite(name, 2002, 1, 29, 9, 5, 8);
            if (side == a)
                records.insert(records.end(),
                               {relative, "2002/01/29 09:05:08", std::to_string(i % 5), "", ""});
        }
    }
    ComparisonOptions recursive;
    recursive.recursive = true;
    recursive.unmatched = true;
    ExpectSameAsOneThread(
        recursive, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
    const EntryLines entries = EntryLines::FromLines(records);
    ComparisonOptions unmatched;
    unmatched.unmatched = true;
    ExpectSameAsOneThread(unmatched, [&](Comparison& core) {
        core.compare(ComparedSides::RecordsAgainst(entries, b));
    });
#ifndef _WIN32
    if (getuid() != 0) {  // root lists any folder
        chmod((a + "/m3").c_str(), 0);
        ExpectSameAsOneThread(
            recursive, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
        chmod((a + "/m3").c_str(), 0755);
    }
#endif
}

#ifndef _WIN32  // Windows pairs names whatever their letter case, always
// 150 files a side whose names differ in letter case only, in A and in B
// (where "F12.TXT" stands for A's "f12.txt"), in folders too; some differ,
// some are on one side only, some have both spellings in B.
void MakeTreeOfSpellings(const std::string& a, const std::string& b, bool bothSpellings) {
    const auto upper = [](std::string name) {
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return name;
    };
    for (int i = 0; i < 150; ++i) {
        const std::string folder = i % 4 == 0 ? "" : "Dir" + std::to_string(i % 7) + "/";
        const std::string name = folder + "f" + std::to_string(i) + (i % 3 ? ".txt" : ".Dll");
        const auto put = [](const std::string& path, std::size_t size) {
            fs::create_directories(test::FsPath(path).parent_path());
            test::WriteBytes(path, std::vector<std::uint8_t>(size, 'x'));
            test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
        };
        if (i % 11 != 0) put(a + "/" + name, static_cast<std::size_t>(i % 9));
        if (i % 13 != 0) put(b + "/" + upper(name), static_cast<std::size_t>(i % 9 + (i % 5 == 0)));
        if (bothSpellings && i % 17 == 0) put(b + "/" + name, 1);
    }
}
#endif

// The records of directory a, as a data file of the layout holds them, with
// a cut-short record at the end when asked.
EntryLines RecordsOf(const std::string& a, bool cutShort,
                     RecordLayout layout = RecordLayout::Plain) {
    DataFileRecorder recorder;
    recorder.setLayout(layout);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(a))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> lines;
    for (const auto& name : names) {
        try {
            const auto record = RecordLines(recorder.recordOf(a, name), layout);
            lines.insert(lines.end(), record.begin(), record.end());
        } catch (const ConversionError&) {
        }
    }
    lines.push_back("../outside.txt");  // never looked up outside B
    lines.insert(lines.end(), {"2002/01/29 09:05:08", "1", "", ""});
    if (layout == RecordLayout::WithContentHash) lines.push_back(std::string(64, 'a'));
    if (cutShort) lines.insert(lines.end(), {"last.txt", "2002/01/29 09:05:08"});
    return EntryLines::FromLines(lines);
}

TEST_P(EveryWayGivesTheOneThreadReport, DataFilesEvenCutShort) {
    for (const RecordLayout layout : {RecordLayout::Plain, RecordLayout::WithContentHash}) {
        for (bool cutShort : {false, true}) {
            const EntryLines records = RecordsOf(a, cutShort, layout);
            for (bool unmatched : {false, true}) {
                ComparisonOptions options;
                options.unmatched = unmatched;
                ExpectSameAsOneThread(options, [&](Comparison& core) {
                    core.compare(ComparedSides::RecordsAgainst(records, b, layout));
                });
            }
        }
    }
}

TEST_P(EveryWayGivesTheOneThreadReport, RecordedHashesAgainstFilesOfTheSameSizeChangedSince) {
    // Recorded from a, compared with b: the same names, some of one size
    // with other bytes (and a few changed in b after the record).
    const EntryLines records = RecordsOf(b, false, RecordLayout::WithContentHash);
    for (int i = 1; i < 600; i += 37) {
        const std::string path = b + "/f" + std::to_string(i) + ".txt";
        if (!fs::is_regular_file(path) || fs::file_size(path) == 0) continue;
        auto bytes = test::ReadBytes(path);
        bytes[0] = 'r';
        test::WriteBytes(path, bytes);
        test::SetLocalLastWrite(path, 2002, 1, 29, 9, 5, 8);
    }
    for (bool reportSame : {false, true}) {
        ComparisonOptions options;
        options.reportSame = reportSame;
        ExpectSameAsOneThread(options, [&](Comparison& core) {
            core.compare(ComparedSides::RecordsAgainst(records, b, RecordLayout::WithContentHash));
        });
    }
}
#ifndef _WIN32  // names of any bytes, as Linux allows
// A data file this program wrote, of names that are not UTF-8 beside UTF-8
// ones, reads as code page 932 too: read back from disk, every way finds each
// record's own file, and against the folder it was written for tells of
// nothing but the record that names a file outside B.
TEST_P(EveryWayGivesTheOneThreadReport, ADataFileOfNamesThatAreNotUtf8ReadsBackAsWritten) {
    test::TempDir named;
    const std::string a = named.mkdir("a"), b = named.mkdir("b");
    const char* const stems[] = {"\232bersicht", "M\334LLER", "アイコン"};
    for (int i = 0; i < 90; ++i) {
        const std::string name = stems[i % 3] + std::to_string(i) + (i % 2 ? ".dll" : ".pdf");
        named.writeDated("a/" + name, std::string(static_cast<std::size_t>(i % 4), 'z'));
        if (i % 7 != 0)
            named.writeDated("b/" + name,
                             std::string(static_cast<std::size_t>(i % 4 + (i % 5 == 0)), 'z'));
    }
    const std::string data = named.path() + "/names.dat";
    ASSERT_FALSE(SaveDataFile(data, RecordsOf(a, false).toVector()));
    const DataFileContents contents = ReadDataFile(data);
    ASSERT_NE(contents.entryLines.asWritten(), nullptr);
    ComparisonOptions unmatched;
    unmatched.unmatched = true;
    for (const std::string& side : {a, b})
        ExpectSameAsOneThread(unmatched, [&](Comparison& core) {
            core.compare(ComparedSides::RecordsAgainst(contents.entryLines, side));
        });
    const RunResult own = RunWith(GetParam(), unmatched, [&](Comparison& core) {
        core.compare(ComparedSides::RecordsAgainst(contents.entryLines, a));
    });
    EXPECT_EQ(own.same, 90) << own;
    EXPECT_EQ(own.differing, 0) << own;
    EXPECT_EQ(own.onlyInA, 1) << own;  // ../outside.txt
    EXPECT_EQ(own.onlyInB, 0) << own;
    EXPECT_EQ(own.error, "") << own;
}
#endif

#ifndef _WIN32  // patterns matched with letter case kept, and names spelt apart, as on Linux
TEST_P(EveryWayGivesTheOneThreadReport, FiltersTakeTheSameFilesEveryWay) {
    const auto directories = [&](Comparison& core) {
        core.compare(ComparedSides::Directories(a, b));
    };
    ComparisonOptions filtered;
    filtered.unmatched = true;
    filtered.filter = NameFilter({"*.dll", "*1*"}, {".*", "f2*"}, false);
    ExpectSameAsOneThread(filtered, directories);
    for (int i = 0; i < 40; ++i)
        for (const std::string& side : {a, b})
            dir.writeDated(
                side.substr(dir.path().size() + 1) + "/m" + std::to_string(i % 6) +
                    (i % 4 ? "/logs/" : "/") + "g" + std::to_string(i) + ".log",
                std::string(static_cast<std::size_t>(i % 3 + (side == b && i % 5 == 0)), 'y'));
    filtered.recursive = true;
    filtered.filter = NameFilter({"*.log", "f1*"}, {"logs", "m2/*"}, false);
    ExpectSameAsOneThread(filtered, directories);
    const EntryLines records = RecordsOf(a, false);
    ExpectSameAsOneThread(filtered, [&](Comparison& core) {
        core.compare(ComparedSides::RecordsAgainst(records, b));
    });
}

TEST_P(EveryWayGivesTheOneThreadReport, NamesPairedWhateverTheirLetterCase) {
    test::TempDir spelt;
    const std::string a = spelt.mkdir("a"), b = spelt.mkdir("b");
    MakeTreeOfSpellings(a, b, true);
    ComparisonOptions ignoring;
    ignoring.unmatched = true;
    ignoring.recursive = true;
    ignoring.ignoreCase = true;
    ExpectSameAsOneThread(
        ignoring, [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
}

TEST_P(EveryWayGivesTheOneThreadReport, ABWhoseFileSystemIgnoresLetterCase) {
    const test::CaseInsensitiveFolder mounted;
    if (mounted.path().empty())
        GTEST_SKIP() << "no folder that ignores letter case: " << mounted.whyNot();
    test::TempDir spelt;
    const std::string a = spelt.mkdir("a"), b = mounted.path();
    MakeTreeOfSpellings(a, b, false);
    ComparisonOptions options;
    options.unmatched = true;
    options.recursive = true;
    const auto directories = [&](Comparison& core) {
        core.compare(ComparedSides::Directories(a, b));
    };
    ExpectSameAsOneThread(options, directories);
    // Every name of A that B holds in another spelling is paired, never also B's alone.
    const RunResult result = RunWith(GetParam(), options, directories);
    EXPECT_EQ(result.same, 150 - 150 / 11 - 1 - 150 / 13 - 1 + 150 / 143 + 1);
    EXPECT_EQ(result.onlyInB, 150 / 11 + 1 - 150 / 143 - 1);
}
#endif

// Renders into lines like the window's sink, and asks the core to stop once
// it has taken a number of differing files.
class StoppingSink : public ComparisonSink {
  public:
    StoppingSink(Comparison& core, std::vector<std::string>& lines, int stopAfter)
        : core_(core), lines_(lines), stopAfter_(stopAfter) {}
    void difference(const FileDifference& difference) override {
        lines_.difference(difference);
        if (++taken_ == stopAfter_) core_.requestStop();
    }
    void unmatched(Side side, const std::string& name) override { lines_.unmatched(side, name); }
    void summary(const ComparisonSummary& summary) override { lines_.summary(summary); }

  private:
    Comparison& core_;
    TextReportSink lines_;
    int stopAfter_;
    int taken_ = 0;
};

TEST_P(EveryWayGivesTheOneThreadReport,
       AStopTakesNothingAfterTheRequestAndHoldsForThatComparisonOnly) {
    const EntryLines records = RecordsOf(a, false);
    const EntryLines hashed = RecordsOf(a, false, RecordLayout::WithContentHash);
    const std::vector<std::function<void(Comparison&)>> comparisons = {
        [&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); },
        [&](Comparison& core) { core.compare(ComparedSides::RecordsAgainst(records, b)); },
        [&](Comparison& core) {
            core.compare(ComparedSides::RecordsAgainst(hashed, b, RecordLayout::WithContentHash));
        }};
    for (std::size_t i = 0; i < comparisons.size(); ++i)
        for (const std::uint8_t facts : {kDefaultFacts, kEveryFact}) {
            const auto& compare = comparisons[i];
            if (i == 1 && facts == kEveryFact) continue;  // records without hashes
            ComparisonOptions options;
            options.facts = facts;
            const RunResult whole = RunWith({"one thread", 1, false}, options, compare);
            for (const Way& way : {Way{"one thread", 1, false}, GetParam()}) {
                FileBatch::AllowTogether(way.batches);
                test::ReportingComparison core;
                options.threads = way.threads;
                core.setOptions(options);
                core.requestStop();  // with no comparison under way: dropped

                std::vector<std::string> lines;
                StoppingSink stopping(core, lines, 3);
                core.setSink(&stopping);
                EXPECT_THROW(compare(core), ComparisonStopped) << way.name;
                ASSERT_EQ(std::count(lines.begin(), lines.end(), ""), 3) << way.name;
                EXPECT_TRUE(std::equal(lines.begin(), lines.end(), whole.lines.begin()))
                    << way.name;
                EXPECT_LT(core.counters().done.load(), core.counters().total.load()) << way.name;

                core.setSink(&core.textSink());
                core.clear();
                compare(core);  // the request ended with the comparison it stopped
                EXPECT_EQ(core.report, whole.lines) << way.name;
                FileBatch::AllowTogether(true);
            }
        }
}

// Asks the core to stop at the first file that only B holds.
class StopAtFirstOnlyInB : public ComparisonSink {
  public:
    explicit StopAtFirstOnlyInB(Comparison& core) : core_(core) {}
    void difference(const FileDifference&) override {}
    void unmatched(Side side, const std::string& name) override {
        if (side != Side::B) return;
        onlyInB.push_back(name);
        core_.requestStop();
    }
    void summary(const ComparisonSummary&) override { summarised = true; }
    std::vector<std::string> onlyInB;
    bool summarised = false;

  private:
    Comparison& core_;
};

TEST(CompareStop, AStopWhileBsOwnFilesAreReportedEndsThereWithoutASummary) {
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = dir.mkdir("b");
    dir.writeDated("a/same.txt", "x");
    dir.writeDated("b/same.txt", "x");
    for (int i = 0; i < 5; ++i) dir.writeDated("b/only" + std::to_string(i) + ".txt", "y");
    test::ReportingComparison core;
    ComparisonOptions options;
    options.unmatched = true;
    core.setOptions(options);
    StopAtFirstOnlyInB sink(core);
    core.setSink(&sink);
    EXPECT_THROW(core.compare(ComparedSides::Directories(a, b)), ComparisonStopped);
    EXPECT_EQ(sink.onlyInB, std::vector<std::string>{"only0.txt"});
    EXPECT_FALSE(sink.summarised);
}

// One side's facts as a block shows them.
struct ShownFacts {
    std::string time, size, productVersion, fileVersion, originalFilename, companyName;
    bool operator==(const ShownFacts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownFacts& f) {
    return out << f.time << " | " << f.size << " | " << f.productVersion << " | " << f.fileVersion
               << " | " << f.originalFilename << " | " << f.companyName;
}

// Keeps each block's facts of both sides.
class BlockSink : public ComparisonSink {
  public:
    void difference(const FileDifference& d) override {
        a.push_back({d.a.time, d.a.size, d.a.productVersion, d.a.fileVersion, "", ""});
        b.push_back({d.b.time, d.b.size, d.b.productVersion, d.b.fileVersion, d.originalFilenameB,
                     d.companyNameB});
    }
    void summary(const ComparisonSummary&) override {}
    std::vector<ShownFacts> a, b;
};

// A name and the two files that take it in turn.
struct Replacement {
    std::string target;
    const std::string* sources;  // two of them
};

// Renames one of two files over each of the names, name after name, over
// and over, until it is told to stop: what a deployment does to a folder
// while it is compared. Each file is linked to a staging name first, beside
// the folders, so that only whole files ever take a name.
class Replacer {
  public:
    Replacer(std::vector<Replacement> replacements, std::string staging)
        : replacements_(std::move(replacements)), staging_(std::move(staging)) {
        thread_ = std::thread([this] { run(); });
    }
    ~Replacer() {
        stop_ = true;
        thread_.join();
    }
    Replacer(const Replacer&) = delete;
    Replacer& operator=(const Replacer&) = delete;

    std::uint64_t renames() const { return renames_.load(); }
    // Waits until at least one more name was replaced than before.
    void awaitRenameAfter(std::uint64_t before) const {
        while (renames_.load() <= before) std::this_thread::yield();
    }

  private:
    void run() {
        for (std::size_t k = 0; !stop_; ++k) {
            const Replacement& next = replacements_[k % replacements_.size()];
            const std::string& source = next.sources[(k / replacements_.size()) % 2];
            std::error_code error;
            fs::create_hard_link(test::FsPath(source), test::FsPath(staging_), error);
            if (!error) fs::rename(test::FsPath(staging_), test::FsPath(next.target), error);
            if (!error)
                ++renames_;
            else
                fs::remove(test::FsPath(staging_), error);  // the target held open, on Windows
        }
    }

    std::vector<Replacement> replacements_;
    std::string staging_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> renames_{0};
    std::thread thread_;
};

class EveryWayTakesEachSideFromOneFile : public ::testing::TestWithParam<Way> {
  protected:
    void TearDown() override { FileBatch::AllowTogether(true); }

    static BlockSink Compare(const Way& way, const ComparisonOptions& options, const std::string& a,
                             const std::string& b) {
        FileBatch::AllowTogether(way.batches);
        Comparison core;
        ComparisonOptions withThreads = options;
        withThreads.threads = way.threads;
        core.setOptions(withThreads);
        BlockSink blocks;
        core.setSink(&blocks);
        const ScopedOpenFileLimit limit(way.openFileLimit);
        core.compare(ComparedSides::Directories(a, b));
        return blocks;
    }

    test::ScopedTimeZone tz{"JST-9"};
    test::TempDir dir;
};

// While files are renamed over B's names (and, in a recursive comparison,
// over A's), every side of every block shows the facts of one of the two
// files: the time and size of one never beside the versions of the other.
TEST_P(EveryWayTakesEachSideFromOneFile, WhileFilesAreRenamedOverTheNames) {
    // Two files for each side, differing in every fact; A's never like B's.
    const std::string stage = dir.mkdir("stage");
    const std::string sourcesB[2] = {test::CopyFixture("pe/first.dll", stage + "/b1.dll"),
                                     test::CopyFixture("pe/long.dll", stage + "/b2.dll")};
    const std::string sourcesA[2] = {test::CopyFixture("pe/order.dll", stage + "/a1.dll"),
                                     test::CopyFixture("pe/first64.dll", stage + "/a2.dll")};
    test::SetLocalLastWrite(sourcesB[0], 2002, 1, 29, 9, 5, 8);
    test::SetLocalLastWrite(sourcesB[1], 2011, 6, 1, 12, 0, 0);
    test::SetLocalLastWrite(sourcesA[0], 2003, 3, 3, 3, 3, 4);
    test::SetLocalLastWrite(sourcesA[1], 2012, 2, 2, 2, 2, 2);

    constexpr int kNames = 12;
    for (const bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive" : "one folder");
        const std::string top = recursive ? "deep" : "flat";
        const std::string a = dir.mkdir(top + "/a"), b = dir.mkdir(top + "/b");
        const std::string folderA = recursive ? dir.mkdir(top + "/a/sub") : a;
        const std::string folderB = recursive ? dir.mkdir(top + "/b/sub") : b;
        std::vector<std::string> targetsA, targetsB;
        for (int i = 0; i < kNames; ++i) {
            const std::string name = "m" + std::to_string(i) + ".dll";
            targetsA.push_back(folderA + "/" + name);
            targetsB.push_back(folderB + "/" + name);
        }
        // The facts of each file, from comparisons while nothing moves.
        ShownFacts shownA[2], shownB[2];
        for (int state = 0; state < 2; ++state) {
            for (int i = 0; i < kNames; ++i) {
                for (const auto& [target, source] :
                     {std::pair{targetsA[i], sourcesA[state]}, {targetsB[i], sourcesB[state]}}) {
                    fs::remove(test::FsPath(target));
                    fs::create_hard_link(test::FsPath(source), test::FsPath(target));
                }
            }
            ComparisonOptions options;
            options.recursive = recursive;
            const BlockSink still = Compare({"one thread", 1, false}, options, a, b);
            ASSERT_EQ(still.b.size(), static_cast<std::size_t>(kNames));
            shownA[state] = still.a.front();
            shownB[state] = still.b.front();
        }
        // Every fact tells the two files apart.
        for (const auto& shown : {shownA, shownB}) {
            EXPECT_NE(shown[0].time, shown[1].time);
            EXPECT_NE(shown[0].size, shown[1].size);
            EXPECT_NE(shown[0].productVersion, shown[1].productVersion);
            EXPECT_NE(shown[0].fileVersion, shown[1].fileVersion);
        }
        std::vector<Replacement> replacements;
        for (int i = 0; i < kNames; ++i) {
            replacements.push_back({targetsB[i], sourcesB});
            if (recursive) replacements.push_back({targetsA[i], sourcesA});
        }
        // The comparisons run again until thousands of names were replaced
        // while they ran: each name many times, so that a side that takes its
        // facts from two files shows it. Windows refuses a rename over a file
        // that is open, and Wine renames slowly: hundreds there, each name
        // still replaced a dozen times.
#ifdef _WIN32
        constexpr std::uint64_t kRenamesDuringComparisons = 300;
#else
        constexpr std::uint64_t kRenamesDuringComparisons = 3000;
#endif
        for (const Way& way : {Way{"one thread", 1, false}, GetParam()}) {
            SCOPED_TRACE(way.name);
            const Replacer replacer(replacements, stage + "/next");
            std::uint64_t during = 0;
            int rounds = 0;
            while (during < kRenamesDuringComparisons) {
                const std::uint64_t before = replacer.renames();
                replacer.awaitRenameAfter(before);
                ComparisonOptions options;
                options.recursive = recursive;
                const BlockSink moving = Compare(way, options, a, b);
                during += replacer.renames() - before;
                ++rounds;
                ASSERT_EQ(moving.b.size(), static_cast<std::size_t>(kNames));
                for (std::size_t i = 0; i < moving.b.size(); ++i) {
                    EXPECT_TRUE(moving.b[i] == shownB[0] || moving.b[i] == shownB[1])
                        << "block " << i << " of round " << rounds << ", B: " << moving.b[i];
                    if (recursive) {
                        EXPECT_TRUE(moving.a[i] == shownA[0] || moving.a[i] == shownA[1])
                            << "block " << i << " of round " << rounds << ", A: " << moving.a[i];
                    }
                }
                if (HasFailure()) return;
            }
        }
    }
}

// Every way of running a comparison that the tests hold to the one-thread run.
const Way kWays[] = {{"threads_with_batches", 4, true},
                     {"threads_with_single_calls", 4, false},
                     {"many_threads", 16, true}};
#ifndef _WIN32
// Windows has no limit on descriptors to lower.
const Way kWaysUnderLimits[] = {{"256_threads_under_the_common_limit", 256, true, 1024},
                                {"few_descriptors", 16, true, 256},
                                {"few_descriptors_single_calls", 16, false, 256}};
#endif
const auto kWayName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Ways, EveryWayGivesTheOneThreadReport, ::testing::ValuesIn(kWays),
                         kWayName);
INSTANTIATE_TEST_SUITE_P(Ways, EveryWayTakesEachSideFromOneFile, ::testing::ValuesIn(kWays),
                         kWayName);
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(UnderLimits, EveryWayGivesTheOneThreadReport,
                         ::testing::ValuesIn(kWaysUnderLimits), kWayName);
INSTANTIATE_TEST_SUITE_P(UnderLimits, EveryWayTakesEachSideFromOneFile,
                         ::testing::ValuesIn(kWaysUnderLimits), kWayName);
#endif

}  // namespace
}  // namespace quorvane
