// Descriptors are a resource of the process, not a fact about a file. At the
// common limit of 1,024, a comparison of 2 x 100,000 files on up to 256
// threads, flat or through 1,000 folders and a deep chain of them, gives
// exactly its differences in every way it can run; and however few
// descriptors the system grants, no run gives a wrong answer: it either
// gives the right one or stops with exit 2 and says why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli_runner.h"
#include "test_support.h"

namespace quorvane {
namespace {

using test::ProgramOptions;
using test::RunCli;

// Writes a file dated as the fixtures are, through the system's calls: fast
// enough for a few hundred thousand files.
void WriteQuickly(int directory, const std::string& name, const std::string& bytes) {
    const int fd = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {{1012262708, 0}, {1012262708, 0}};  // 2002/01/29 09:05:08
    futimens(fd, times);
    close(fd);
}

int OpenFolder(const std::string& path, bool make = true) {
    if (!make) return -1;
    mkdir(path.c_str(), 0755);
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Two trees a/ and b/ of the same files, where every every-th file of b is a
// byte longer: files at the top, folders of files, and a chain of folders
// one inside the other, each holding a file.
struct Trees {
    std::string a, b;
    std::vector<std::string> differingAtTop, differingEverywhere;
    std::size_t filesAtTop = 0, filesEverywhere = 0;
};

// With write false, only what trees made before in root hold is counted.
void MakeTrees(Trees& trees, const std::string& root, int atTop, int folders, int perFolder,
               int chain, int every, bool write = true) {
    trees.a = root + "/a";
    trees.b = root + "/b";
    int n = 0;
    const auto put = [&](const std::string& folder, int fdA, int fdB, const std::string& name) {
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        const bool differs = n++ % every == 0;
        if (write) {
            WriteQuickly(fdA, name, "0123456789");
            WriteQuickly(fdB, name, differs ? "0123456789!" : "0123456789");
        }
        ++trees.filesEverywhere;
        if (folder.empty()) ++trees.filesAtTop;
        if (!differs) return;
        trees.differingEverywhere.push_back(relative);
        if (folder.empty()) trees.differingAtTop.push_back(relative);
    };
    const int topA = OpenFolder(trees.a, write), topB = OpenFolder(trees.b, write);
    char name[32];
    for (int i = 0; i < atTop; ++i) {
        std::snprintf(name, sizeof name, "f%07d.txt", i);
        put("", topA, topB, name);
    }
    for (int f = 0; f < folders; ++f) {
        std::snprintf(name, sizeof name, "d%05d", f);
        const std::string folder = name;
        const int fdA = OpenFolder(trees.a + "/" + folder, write),
                  fdB = OpenFolder(trees.b + "/" + folder, write);
        for (int i = 0; i < perFolder; ++i) {
            std::snprintf(name, sizeof name, "g%05d.txt", i);
            put(folder, fdA, fdB, name);
        }
        close(fdA);
        close(fdB);
    }
    std::string folder;
    for (int level = 0; level < chain; ++level) {
        folder += (folder.empty() ? "" : "/") + std::string("chain");
        const int fdA = OpenFolder(trees.a + "/" + folder, write),
                  fdB = OpenFolder(trees.b + "/" + folder, write);
        put(folder, fdA, fdB, "in-chain.txt");
        close(fdA);
        close(fdB);
    }
    close(topA);
    close(topB);
    std::sort(trees.differingAtTop.begin(), trees.differingAtTop.end());
    std::sort(trees.differingEverywhere.begin(), trees.differingEverywhere.end());
}

// The names of the blocks of a report in which only sizes differ, sorted,
// its summary line and the line that counts the files on one side only.
struct Found {
    std::vector<std::string> names;
    std::string summary;
    std::string unmatched;
};

Found ReadReport(const std::string& out) {
    Found found;
    std::istringstream lines(out);
    std::string previous, line;
    while (std::getline(lines, line)) {
        if (line.rfind("size a: ", 0) == 0) found.names.push_back(previous);
        if (previous == "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数") found.summary = line;
        if (previous == "Aにだけ / Bにだけ") found.unmatched = line;
        previous = line;
    }
    std::sort(found.names.begin(), found.names.end());
    return found;
}

// quorvane-cli compare under a limit on descriptors: the soft one only, which
// the program raises to the hard one, or both, as "ulimit -n" sets them.
test::ProgramResult CompareUnderLimit(const Trees& trees, std::uint64_t limit, bool hard,
                                      const std::string& threads, bool ioUring, bool recursive) {
    ProgramOptions options;
    options.openFileLimit = limit;
    options.hardOpenFileLimit = hard;
    if (!threads.empty()) options.environment.emplace_back("QUORVANE_THREADS", threads);
    if (!ioUring) options.environment.emplace_back("QUORVANE_IO_URING", "off");
    std::vector<std::string> args{"compare"};
    if (recursive) args.emplace_back("-r");
    args.insert(args.end(), {trees.a, trees.b});
    return RunCli(args, options);
}

// The trees of 2 x 100,000 files: half at the top, half in 1,000 folders, and
// a chain of 100 folders; every 37th differs.
void MakeBigTrees(Trees& trees, const std::string& root, bool write) {
    MakeTrees(trees, root, 50'000, 1'000, 50, 100, 37, write);
}

// Where ctest runs the ways, each on its own, the trees are made once for
// all of them, into the folder this names, by DescriptorLimitTrees.Made (and
// removed after them); elsewhere each run makes its own.
const char* SharedTreesFolder() {
    const char* folder = std::getenv("QUORVANE_DESCRIPTOR_TREES");
    return folder && *folder ? folder : nullptr;
}

TEST(DescriptorLimitTrees, Made) {
    const char* shared = SharedTreesFolder();
    if (!shared) GTEST_SKIP() << "each run of the ways makes its own trees";
    if (test::BuiltWithAddressSanitizer())
        GTEST_SKIP() << "2 x 100,000 files take too long under AddressSanitizer";
    std::filesystem::remove_all(shared);
    std::filesystem::create_directories(shared);
    Trees trees;
    MakeBigTrees(trees, shared, true);
}

// One way a comparison can run: under the soft limit only, which the program
// raises, or both; with the threads it chooses or 256 asked for; through the
// kernel's ring or the single calls; flat or through the folders.
struct Way {
    bool hard;
    const char* threads;
    bool ioUring;
    bool recursive;
};

std::vector<Way> EveryWay() {
    std::vector<Way> ways;
    for (bool hard : {false, true})
        for (const char* threads : {"", "256"})
            for (bool ioUring : {true, false})
                for (bool recursive : {false, true})
                    ways.push_back({hard, threads, ioUring, recursive});
    return ways;
}

// soft_default_io_uring_flat ... hard_256_single_calls_recursive, as
// tests/CMakeLists.txt names the tests that run each way.
std::string NameOf(const Way& way) {
    return std::string(way.hard ? "hard" : "soft") + "_" +
           (*way.threads ? way.threads : "default") + "_" +
           (way.ioUring ? "io_uring" : "single_calls") + "_" +
           (way.recursive ? "recursive" : "flat");
}

class DescriptorLimits : public ::testing::TestWithParam<Way> {
  protected:
    static void SetUpTestSuite() {
        if (test::BuiltWithAddressSanitizer()) return;
        trees_ = new Trees;
        if (const char* shared = SharedTreesFolder()) {
            MakeBigTrees(*trees_, shared, false);
            return;
        }
        root_ = new test::TempDir;
        MakeBigTrees(*trees_, root_->path(), true);
    }
    static void TearDownTestSuite() {
        delete trees_;
        delete root_;
        trees_ = nullptr;
        root_ = nullptr;
    }
    void SetUp() override {
        if (!trees_) GTEST_SKIP() << "2 x 100,000 files take too long under AddressSanitizer";
        ASSERT_TRUE(std::filesystem::is_directory(trees_->b)) << trees_->b << " was not made";
    }

    static test::TempDir* root_;
    static Trees* trees_;
};

test::TempDir* DescriptorLimits::root_ = nullptr;
Trees* DescriptorLimits::trees_ = nullptr;

TEST_P(DescriptorLimits, AtTheCommonLimitEveryWayGivesExactlyTheDifferences) {
    const Trees& trees = *trees_;
    const Way& way = GetParam();
    const auto r =
        CompareUnderLimit(trees, 1024, way.hard, way.threads, way.ioUring, way.recursive);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.err, "");
    const Found found = ReadReport(r.out);
    const auto& expected = way.recursive ? trees.differingEverywhere : trees.differingAtTop;
    const std::size_t files = way.recursive ? trees.filesEverywhere : trees.filesAtTop;
    EXPECT_EQ(found.summary, std::to_string(expected.size()) + " / " + std::to_string(files));
    EXPECT_EQ(found.unmatched, "0 / 0");
    EXPECT_TRUE(found.names == expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, DescriptorLimits, ::testing::ValuesIn(EveryWay()),
                         [](const auto& info) { return NameOf(info.param); });

TEST(DescriptorShortage, HoweverFewDescriptorsThereAreNoRunGivesAWrongAnswer) {
    // The sanitizers' runtime needs descriptors of its own (it probes memory
    // through a pipe) and reports false faults when there are none left.
    if (test::BuiltWithAddressSanitizer()) GTEST_SKIP() << "the sanitizers need descriptors too";
    test::TempDir root;
    Trees trees;
    // 50 pairs at the top whose contents differ, and folders below.
    MakeTrees(trees, root.path(), 50, 20, 5, 5, 1);
    for (std::uint64_t limit : {6, 8, 10, 12, 16, 24, 32, 64, 128}) {
        for (const char* threads : {"2", "256"}) {
            for (bool recursive : {false, true}) {
                const auto r = CompareUnderLimit(trees, limit, true, threads, true, recursive);
                const std::string way = "limit " + std::to_string(limit) + ", " + threads +
                                        " threads" + (recursive ? ", -r" : "");
                const auto& expected = recursive ? trees.differingEverywhere : trees.differingAtTop;
                const std::string summary =
                    std::to_string(expected.size()) + " / " + std::to_string(expected.size());
                if (r.exit == 2) {
                    // Only where the program cannot hold its own few descriptors
                    // and a folder on each side for each level of the chain.
                    EXPECT_LT(limit, 24u) << way;
                    EXPECT_NE(r.err.find(": システムの資源が足りません: Too many open files\n"),
                              std::string::npos)
                        << way << ": " << r.err;
                    continue;
                }
                EXPECT_EQ(r.exit, 1) << way << ": " << r.err;
                const Found found = ReadReport(r.out);
                EXPECT_EQ(found.summary, summary) << way;
                EXPECT_EQ(found.unmatched, "0 / 0") << way;
                EXPECT_TRUE(found.names == expected) << way;
            }
        }
    }
}

}  // namespace
}  // namespace quorvane
