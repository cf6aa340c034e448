// Saves by the command-line tool: a report (-o) or a data file (save) is
// either written whole or not at all, whatever interrupts it, under any name
// the file system takes.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>

#include "cli_runner.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(test::FsPath(folder)))
        names.push_back(test::Utf8Path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
// Starts quorvane-cli with args and sends it signal as soon as anything is
// created or moved in folder (or, with a delay, that many microseconds after
// the start). Gives how the program ended.
int InterruptWhenAFileAppears(std::vector<std::string> args, const std::string& folder, int signal,
                              int delayMicroseconds) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
        throw std::runtime_error("inotify failed");
    args.insert(args.begin(), QUORVANE_CLI);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("TZ", "JST-9", 1);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (delayMicroseconds > 0) {
        usleep(static_cast<useconds_t>(delayMicroseconds));
    } else {
        struct pollfd p = {watch, POLLIN, 0};
        poll(&p, 1, 10000);
    }
    kill(pid, signal);
    close(watch);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}
#endif

class CliSave : public ::testing::Test {
  protected:
    CliSave() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
        out = dir.mkdir("out");
    }
    // Enough files for a report and a data file of some megabytes.
    void MakeTrees(int files) {
        const std::string name(200, 'n');
        for (int i = 0; i < files; ++i) {
            const std::string file = "/" + std::to_string(i) + name;
            test::WriteBytes(a + file, {'1'});
            test::WriteBytes(b + file, {'2', '2'});
        }
    }

    test::TempDir dir;
    std::string a, b, out;
};

#ifndef _WIN32  // POSIX only
TEST_F(CliSave, AnInterruptedSaveLeavesTheOldFileAndNothingElse) {
    MakeTrees(8000);
    // What a save writes when nothing interrupts it.
    const std::string wholeReport = out + "/whole-report.txt";
    const std::string wholeData = out + "/whole.dat";
    ASSERT_EQ(RunCli({"compare", a, b, "-o", wholeReport}).exit, 1);
    ASSERT_EQ(RunCli({"save", a, wholeData}).exit, 0);
    const std::string newReport = test::ReadFile(wholeReport);
    const std::string newData = test::ReadFile(wholeData);
    fs::remove(wholeReport);
    fs::remove(wholeData);

    const std::string target = out + "/target";
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (bool report : {true, false}) {
            for (int delay : {0, 1000, 5000, 20000, 60000}) {
                dir.write("out/target", "old contents");
                const std::vector<std::string> args =
                    report ? std::vector<std::string>{"compare", a, b, "-o", target}
                           : std::vector<std::string>{"save", a, target};
                InterruptWhenAFileAppears(args, out, signal, delay);
                SCOPED_TRACE(std::string(report ? "-o" : "save") + ", signal " +
                             std::to_string(signal) + ", delay " + std::to_string(delay));
                EXPECT_EQ(EntriesOf(out), std::vector<std::string>{"target"});
                const std::string now = test::ReadFile(target);
                EXPECT_TRUE(now == "old contents" || now == (report ? newReport : newData))
                    << now.size() << " bytes";
            }
        }
    }
}
#endif

TEST_F(CliSave, EveryNameTheFileSystemTakesCanBeSavedOverAnExistingFileToo) {
    test::WriteBytes(a + "/x.txt", {'1'});
    test::WriteBytes(b + "/x.txt", {'2', '2'});
    for (std::size_t length : {240u, 250u, 255u}) {
        const std::string longName = out + "/" + std::string(length - 4, 'r') + ".txt";
        for (int round = 0; round < 2; ++round) {  // new, then over the file just saved
            const auto r = RunCli({"compare", a, b, "-o", longName});
            EXPECT_EQ(r.exit, 1) << length << ": " << r.err;
            EXPECT_EQ(test::ReadFile(longName).rfind("x.txt\r\nsize a: 1\r\n", 0), 0u);
            EXPECT_EQ(RunCli({"save", a, longName}).exit, 0) << length;
            EXPECT_EQ(test::ReadFile(longName).rfind("// quorvane data\r\nx.txt\r\n", 0), 0u);
        }
        // A name of kanji: 85 of them fill 255 bytes.
        std::string kanji;
        for (int i = 0; i < 85; ++i) kanji += "漢";
        EXPECT_EQ(RunCli({"save", a, out + "/" + kanji}).exit, 0);
        fs::remove(longName);
        fs::remove(test::FsPath(out + "/" + kanji));
    }
    EXPECT_TRUE(EntriesOf(out).empty());
}

#ifndef _WIN32  // POSIX only
TEST_F(CliSave, ASaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    test::WriteBytes(a + "/x.txt", {'1'});
    test::WriteBytes(b + "/x.txt", {'2', '2'});
    const std::string real = dir.path() + "/real/report.txt";
    dir.mkdir("real");
    const std::string dangling = out + "/dangling";
    fs::create_symlink("../real/report.txt", dangling);
    EXPECT_EQ(RunCli({"compare", a, b, "-o", dangling}).exit, 1);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(test::ReadFile(real).rfind("x.txt\r\n", 0), 0u);

    // Now the link names an existing file, which is replaced in its place.
    EXPECT_EQ(RunCli({"save", a, dangling}).exit, 0);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(test::ReadFile(real).rfind("// quorvane data\r\n", 0), 0u);
    EXPECT_EQ(EntriesOf(dir.path() + "/real"), std::vector<std::string>{"report.txt"});
}
#endif

TEST_F(CliSave, ReportToStandardOutputEndsEveryLineWithCrLfAndWritesNoFile) {
    test::WriteBytes(a + "/x.txt", {'1'});
    test::WriteBytes(b + "/x.txt", {'2', '2'});
    test::SetLastWrite(a + "/x.txt", 1012265108);
    test::SetLastWrite(b + "/x.txt", 1012265108);
    // Started in an empty folder, where a file named "-" would show.
    test::ProgramOptions inOut;
    inOut.workingDirectory = out;
    auto r = RunCli({"compare", "--same-names-only", a, b, "-o", "-"}, inOut);
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n");

    // A run that stops keeps the same line ends for the lines it found.
    const std::string cut = dir.write(
        "cut.dat", "// quorvane data\r\nx.txt\r\n2002/01/29 09:45:08\r\n1\r\n\r\n\r\ny\r\n");
    r = RunCli({"compare", "--data", cut, b, "-o", "-"}, inOut);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n");
    EXPECT_EQ(EntriesOf(out), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvane
