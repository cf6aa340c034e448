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

int OpenFolder(const std::string& path) {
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

void MakeTrees(Trees& trees, const std::string& root, int atTop, int folders, int perFolder,
               int chain, int every) {
    trees.a = root + "/a";
    trees.b = root + "/b";
    int n = 0;
    const auto put = [&](const std::string& folder, int fdA, int fdB, const std::string& name) {
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        const bool differs = n++ % every == 0;
        WriteQuickly(fdA, name, "0123456789");
        WriteQuickly(fdB, name, differs ? "0123456789!" : "0123456789");
        ++trees.filesEverywhere;
        if (folder.empty()) ++trees.filesAtTop;
        if (!differs) return;
        trees.differingEverywhere.push_back(relative);
        if (folder.empty()) trees.differingAtTop.push_back(relative);
    };
    const int topA = OpenFolder(trees.a), topB = OpenFolder(trees.b);
    char name[32];
    for (int i = 0; i < atTop; ++i) {
        std::snprintf(name, sizeof name, "f%07d.txt", i);
        put("", topA, topB, name);
    }
    for (int f = 0; f < folders; ++f) {
        std::snprintf(name, sizeof name, "d%05d", f);
        const std::string folder = name;
        const int fdA = OpenFolder(trees.a + "/" + folder),
                  fdB = OpenFolder(trees.b + "/" + folder);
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
        const int fdA = OpenFolder(trees.a + "/" + folder),
                  fdB = OpenFolder(trees.b + "/" + folder);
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

class DescriptorLimits : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (test::BuiltWithAddressSanitizer()) return;
        root_ = new test::TempDir;
        trees_ = new Trees;
        // 2 x 100,000 files: half at the top, half in 1,000 folders, and a
        // chain of 100 folders; every 37th differs.
        MakeTrees(*trees_, root_->path(), 50'000, 1'000, 50, 100, 37);
    }
    static void TearDownTestSuite() {
        delete trees_;
        delete root_;
        trees_ = nullptr;
        root_ = nullptr;
    }
    void SetUp() override {
        if (!trees_) GTEST_SKIP() << "2 x 100,000 files take too long under AddressSanitizer";
    }

    static test::TempDir* root_;
    static Trees* trees_;
};

test::TempDir* DescriptorLimits::root_ = nullptr;
Trees* DescriptorLimits::trees_ = nullptr;

TEST_F(DescriptorLimits, AtTheCommonLimitEveryWayGivesExactlyTheDifferences) {
    const Trees& trees = *trees_;
    for (bool hard : {false, true}) {
        for (const char* threads : {"", "256"}) {
            for (bool ioUring : {true, false}) {
                for (bool recursive : {false, true}) {
                    const auto r =
                        CompareUnderLimit(trees, 1024, hard, threads, ioUring, recursive);
                    const std::string way = std::string(hard ? "hard" : "soft") + " limit, " +
                                            (*threads ? threads : "default") + " threads, " +
                                            (ioUring ? "io_uring" : "single calls") +
                                            (recursive ? ", -r" : "");
                    EXPECT_EQ(r.exit, 1) << way << ": " << r.err;
                    EXPECT_EQ(r.err, "") << way;
                    const Found found = ReadReport(r.out);
                    const auto& expected =
                        recursive ? trees.differingEverywhere : trees.differingAtTop;
                    const std::size_t files = recursive ? trees.filesEverywhere : trees.filesAtTop;
                    EXPECT_EQ(found.summary,
                              std::to_string(expected.size()) + " / " + std::to_string(files))
                        << way;
                    EXPECT_EQ(found.unmatched, "0 / 0") << way;
                    EXPECT_TRUE(found.names == expected) << way;
                }
            }
        }
    }
}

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
