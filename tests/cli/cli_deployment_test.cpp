// Deployment checks from the command line: files on one side only,
// subfolders, chosen facts, JSON and quiet runs, on real trees.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "platform/paths.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using Json = nlohmann::json;

class CliDeployment : public ::testing::Test {
  protected:
    CliDeployment() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
    }
    std::string Put(const std::string& relative, const std::string& bytes, int hour = 9) {
        const test::ScopedTimeZone tz("JST-9");
        return dir.writeDated(relative, bytes, hour);
    }
    std::string Copy(const std::string& fixture, const std::string& relative, int hour = 9) {
        const test::ScopedTimeZone tz("JST-9");
        return dir.copyDated("pe/" + fixture, relative, hour);
    }

    test::TempDir dir;
    std::string a, b;
};

TEST_F(CliDeployment, FilesThatOnlyOneSideHoldsAreListedByDefaultAndMakeTheStatusOne) {
    Put("a/same.txt", "1");
    Put("b/same.txt", "1");
    Put("a/missing-from-b.dll", "1");
    Put("a/also-missing.txt", "1");
    Put("b/new-in-b.txt", "1");
    dir.mkdir("b/missing-from-b.dll");  // a folder is no file of that name
    const std::string listed =
        "Aにだけあるﾌｧｲﾙ\nalso-missing.txt\nmissing-from-b.dll\n\n"
        "Bにだけあるﾌｧｲﾙ\nnew-in-b.txt\n\n"
        "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\nAにだけ / Bにだけ\n2 / 1\n";
    // -u, which asked for them before, is still taken and changes nothing.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"compare", a, b}, {"compare", "-u", a, b}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exit, 1) << r.err;
        EXPECT_EQ(r.out, listed);
    }
    // Same names only: the window's report, in which none of this shows.
    auto r = RunCli({"compare", "--same-names-only", a, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\n");
    EXPECT_EQ(r.err, "");

    // The data file's side: records with no file in B, files of B with no record.
    const std::string data = dir.path() + "/a.dat";
    ASSERT_EQ(RunCli({"save", a, data}).exit, 0);
    const std::string recorded =
        "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\nalso-missing.txt\nmissing-from-b.dll\n\n"
        "Bにだけあるﾌｧｲﾙ\nnew-in-b.txt\n\n"
        "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 1\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n2 / 1\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"compare", "--data", data, b}, {"compare", "--unmatched", "--data", data, b}}) {
        r = RunCli(args);
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(r.out, recorded);
    }
    r = RunCli({"compare", "--same-names-only", "--data", data, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 1\n");

    // Both sides alike: status 0.
    r = RunCli({"compare", a, a});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 3\nAにだけ / Bにだけ\n0 / 0\n");
}

// A release checked against where it was installed: an installation that
// never happened, or stopped half-way, fails the check.
TEST_F(CliDeployment, AnEmptyOrHalfCopiedBFailsTheCheck) {
    for (const char* name : {"app.exe", "core.dll", "readme.txt"})
        Put(std::string("a/") + name, "1");
    Put("a/sub/plugin.dll", "1");
    const std::string data = dir.path() + "/release.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    for (const auto& from : std::vector<std::vector<std::string>>{{a}, {"--data", data}}) {
        std::vector<std::string> args{"compare", "-r"};
        args.insert(args.end(), from.begin(), from.end());
        args.push_back(b);
        auto r = RunCli(args);  // b empty
        EXPECT_EQ(r.exit, 1) << r.err;
        EXPECT_NE(r.out.find("app.exe\ncore.dll\nreadme.txt\nsub/plugin.dll\n\n"),
                  std::string::npos)
            << r.out;
        EXPECT_TRUE(r.out.ends_with(" / Bにだけ\n4 / 0\n")) << r.out;

        Put("b/app.exe", "1");  // half copied
        Put("b/core.dll", "1");
        r = RunCli(args);
        EXPECT_EQ(r.exit, 1) << r.err;
        EXPECT_NE(r.out.find("\nreadme.txt\nsub/plugin.dll\n\n"), std::string::npos) << r.out;
        EXPECT_TRUE(r.out.ends_with("0 / 2\n" + std::string(from.size() == 1 ? "A" : "ﾃﾞｰﾀﾌｧｲﾙ") +
                                    "にだけ / Bにだけ\n2 / 0\n"))
            << r.out;

        // Same names only: the half-copied folder passes, as the window has it;
        // an empty one (no name of A at all) is warned of, the status unchanged.
        args.insert(args.begin() + 1, "--same-names-only");
        r = RunCli(args);
        EXPECT_EQ(r.exit, 0);
        EXPECT_EQ(r.err, "");
        fs::remove(test::FsPath(b + "/app.exe"));
        fs::remove(test::FsPath(b + "/core.dll"));
        r = RunCli(args);
        EXPECT_EQ(r.exit, 0);
        EXPECT_EQ(r.err, "quorvane-cli: 警告: " + b + " には " + from.back() +
                             " のﾌｧｲﾙと同じ名前のﾌｧｲﾙがひとつもありません\n");
        args.push_back("-q");
        EXPECT_EQ(RunCli(args).err, r.err);  // told even to a quiet run
    }
    // An empty A has nothing to miss.
    const auto r = RunCli({"compare", "--same-names-only", b, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.err, "");
}

#ifndef _WIN32  // POSIX only
TEST_F(CliDeployment, SubfoldersAreWalkedWithoutLoopsAndNoLookupLeavesB) {
    // Three levels on each side, one file differing at the bottom.
    for (const auto& side : {a, b}) {
        Put(side.substr(dir.path().size() + 1) + "/top.txt", "1");
        Put(side.substr(dir.path().size() + 1) + "/plugins/p.dll", "1");
        Put(side.substr(dir.path().size() + 1) + "/plugins/codecs/c.dll", side == a ? "1" : "22");
    }
    Put("a/plugins/codecs/only-a.dll", "1");
    Put("b/plugins/only-b.dll", "1");
    // A loop of directory links on both sides, never followed.
    fs::create_directory_symlink("..", a + "/plugins/up");
    fs::create_directory_symlink(a, b + "/plugins/codecs/loop");
    // Links in B that lead out of B: to a file and to a folder outside.
    Put("outside/secret.txt", "1");
    Put("a/plugins/secret.txt", "1");
    Put("a/leak/secret.txt", "1");
    fs::create_symlink(dir.path() + "/outside/secret.txt", b + "/plugins/secret.txt");
    fs::create_directory_symlink(dir.path() + "/outside", b + "/leak");

    const auto r = RunCli({"compare", "-r", "-u", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "plugins/codecs/c.dll\nsize a: 1\n     b: 2\n\n"
              "Aにだけあるﾌｧｲﾙ\nleak/secret.txt\nplugins/codecs/only-a.dll\n"
              "plugins/secret.txt\n\n"
              "Bにだけあるﾌｧｲﾙ\nplugins/only-b.dll\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 3\nAにだけ / Bにだけ\n3 / 1\n");
    // Without -r, only the top: as before.
    EXPECT_EQ(RunCli({"compare", a, b}).out,
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\nAにだけ / Bにだけ\n0 / 0\n");
}
#endif

#ifndef _WIN32  // POSIX only
// A chain of folders too deep for any path to name whole, made and removed
// through handles, each folder relative to its parent.
class DeepFolders {
  public:
    DeepFolders(const std::string& top, const std::string& name, int levels) : top_(top) {
        first_ = name;
        int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < levels && fd >= 0; ++i) {
            mkdirat(fd, name.c_str(), 0755);
            const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = next;
            relative_ += name + "/";
        }
        bottom_ = fd;
    }
    ~DeepFolders() {
        if (bottom_ >= 0) close(bottom_);
        const int fd = open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Remove(fd, first_.c_str());
        close(fd);
    }
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;

    // Writes a file at the bottom, last written on the fixtures' date.
    void write(const char* name, const std::string& bytes) const {
        const int fd = openat(bottom_, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        const struct timespec times[2] = {{1012262708, 0}, {1012262708, 0}};  // 2002/01/29 09:05:08
        futimens(fd, times);
        close(fd);
    }
    // The path of the bottom from top, with a "/" at its end.
    const std::string& relative() const { return relative_; }

  private:
    static void Remove(int parent, const char* name) {
        const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            unlinkat(parent, name, 0);
            return;
        }
        DIR* dir = fdopendir(fd);
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        for (const auto& entry : names) Remove(dirfd(dir), entry.c_str());
        closedir(dir);
        unlinkat(parent, name, AT_REMOVEDIR);
    }

    std::string top_, first_, relative_;
    int bottom_ = -1;
};

TEST_F(CliDeployment, PathsLongerThanTheSystemTakesAreComparedNotTakenForAbsent) {
    // 17 levels of 250-byte names: 4,267 bytes before the file's name.
    const DeepFolders deepA(a, std::string(250, 'd'), 17), deepB(b, std::string(250, 'd'), 17);
    deepA.write("app.dll", "1");
    deepB.write("app.dll", "22");
    const std::string name = deepA.relative() + "app.dll";
    ASSERT_GT(name.size(), 4096u);
    const std::string block = name + "\nsize a: 1\n     b: 2\n\n";
    auto r = RunCli({"compare", "-r", "-u", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, block + "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\nAにだけ / Bにだけ\n0 / 0\n");
    // Recorded by save -r, and found again under that name.
    const std::string data = dir.path() + "/deep.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    r = RunCli({"compare", "-u", "--data", data, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, block + "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 1\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
}

TEST_F(CliDeployment, UnderRecursionEveryNameOfBOnEitherFaceStaysInsideB) {
    const std::string outside = Put("outside.txt", "outside, and longer");
    Put("a/evil", "1");
    Put("a/sub/evil", "1");
    fs::create_symlink(outside, b + "/evil");
    fs::create_directories(b + "/sub");
    fs::create_symlink(outside, b + "/sub/evil");
    const std::string data = dir.path() + "/a.dat";
    ASSERT_EQ(RunCli({"save", a, data}).exit, 0);  // a record named "evil"
    // Without -r, a plain record follows the link as the window does; under
    // -r it leads nowhere, like a record of a subfolder always does.
    auto r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.out.substr(0, 5), "evil\n");
    r = RunCli({"compare", "-r", "-u", "--data", data, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\nevil\n\n"
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n1 / 0\n");
    const std::string tree = dir.path() + "/tree.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, tree}).exit, 0);  // records holding paths
    r = RunCli({"compare", "-u", "--data", tree, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\nevil\nsub/evil\n\n"
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n2 / 0\n");
}

TEST_F(CliDeployment, UnderRecursionADirectoryIsTheSameAsItself) {
    // A link out of the folder counts on neither side; one that stays inside
    // counts on both.
    const std::string outside = Put("outside.txt", "1");
    Put("a/sub/target.txt", "1");
    fs::create_symlink(outside, a + "/out.txt");
    fs::create_symlink("../sub/target.txt", a + "/sub/in.txt");
    fs::create_directories(a + "/other");
    fs::create_symlink("../sub/target.txt", a + "/other/in.txt");
    const auto r = RunCli({"compare", "-u", "-r", a, a});
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 3\nAにだけ / Bにだけ\n0 / 0\n");
    const std::string data = dir.path() + "/a.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    EXPECT_EQ(test::ReadFile(data).find("out.txt"), std::string::npos);
    EXPECT_EQ(RunCli({"compare", "-u", "--data", data, a}).out,
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 3\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
}

TEST_F(CliDeployment, ARecordOfSubfoldersListsTheNewFilesOfBsSubfoldersWithoutR) {
    Put("a/app.dll", "1");
    Put("a/plugins/p.dll", "1");
    Put("b/app.dll", "1");
    Put("b/plugins/p.dll", "1");
    Put("b/plugins/extra.dll", "1");
    Put("b/plugins/more/deeper.dll", "1");
    const std::string data = dir.path() + "/release.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    const auto r = RunCli({"compare", "-u", "--data", data, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "Bにだけあるﾌｧｲﾙ\nplugins/extra.dll\nplugins/more/deeper.dll\n\n"
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 2\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 2\n");
}
#endif

// Names that Win32 path normalisation rewrites (a trailing dot or blank
// dropped, a device's name opening the device) are files like any other:
// each is compared with B's file of that very name, listed or recorded.
TEST_F(CliDeployment, NamesTheSystemCouldRewriteAreComparedAsTheFilesTheyAre) {
    const struct {
        const char* name;
        const char* inA;
        const char* inB;  // nullptr: B has no file of this name
    } files[] = {
        {"foo", "1", "1"},        {"foo.", "22", "333"},  {"bar", "1", "1"},
        {"bar ", "22", "4444"},   {"aux.txt", "1", "55"}, {"CON", "1", "666"},
        {"nul.dll", "1", "7777"}, {"baz.", "1", nullptr}, {"sub./x.txt", "1", "88"},
    };
    for (const auto& f : files) {
        Put(std::string("a/") + f.name, f.inA);
        if (f.inB) Put(std::string("b/") + f.name, f.inB);
    }
    Put("b/baz", "1");
    Put("b/sub/x.txt", "1");
    auto r = RunCli({"compare", "-u", "-r", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "CON\nsize a: 1\n     b: 3\n\n"
              "aux.txt\nsize a: 1\n     b: 2\n\n"
              "bar \nsize a: 2\n     b: 4\n\n"
              "foo.\nsize a: 2\n     b: 3\n\n"
              "nul.dll\nsize a: 1\n     b: 4\n\n"
              "sub./x.txt\nsize a: 1\n     b: 2\n\n"
              "Aにだけあるﾌｧｲﾙ\nbaz.\n\n"
              "Bにだけあるﾌｧｲﾙ\nbaz\nsub/x.txt\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n6 / 8\nAにだけ / Bにだけ\n1 / 2\n");

    // Recorded, every name finds its own file again.
    const std::string data = dir.path() + "/a.dat";
    r = RunCli({"save", "-r", a, data});
    ASSERT_EQ(r.exit, 0) << r.err;
    r = RunCli({"compare", "-u", "-r", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 9\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
    // And one of the files alone, by its name.
    r = RunCli({"info", a + "/foo."});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("ﾌｧｲﾙｻｲｽﾞ:\t2 bytes"), std::string::npos) << r.out;
}

TEST_F(CliDeployment, ARecordOfSubfoldersComparedWithItsOwnTreeListsNothing) {
    Copy("first.dll", "a/app.dll");
    Copy("winbuild.dll", "a/bin/shellext.dll");
    Copy("first64.dll", "a/bin/plugins/first64.dll");
    Put("a/bin/plugins/readme.txt", "notes");
    const std::string data = dir.path() + "/tree.dat";
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    EXPECT_NE(test::ReadFile(data).find("\r\nbin/plugins/first64.dll\r\n"), std::string::npos);
    auto r = RunCli({"compare", "-u", "-r", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 4\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
    // A record naming a subfolder that B has not: its files are missing, no error.
    fs::remove_all(a + "/bin/plugins");
    r = RunCli({"compare", "--data", data, a});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\nbin/plugins/first64.dll\nbin/plugins/readme.txt\n\n"
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 2\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n2 / 0\n");
    // Names of a record can never lead out of B.
    const std::string crafted =
        dir.write("crafted.dat",
                  "// quorvane "
                  "data\r\n../outside.txt\r\nt\r\n1\r\n\r\n\r\nbin/../../outside.txt\r\nt\r\n1\r\n"
                  "\r\n\r\n/etc/passwd\r\nt\r\n1\r\n\r\n\r\n");
    Put("outside.txt", "1");
    r = RunCli({"compare", "--same-names-only", "--data", crafted, a});
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\n");
}

TEST_F(CliDeployment, AFileOfBThatCannotBeDatedIsAnErrorAsInAUnlessTheTimeIsNotCompared) {
    Put("a/x.txt", "1");
    const std::string old = Put("b/x.txt", "22");
    const std::string oldOnlyInB = Put("b/only-b.txt", "1");
    for (const auto& file : {old, oldOnlyInB}) test::SetLastWrite(file, 157766400);  // 1975
    auto r = RunCli({"compare", a, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "quorvane-cli: " + JoinPath(b, "x.txt") + ": 日付に変換できない値が渡されました\n");
    // Without the time among the facts, the rest is compared; B's file that A
    // lacks is listed whatever its date.
    r = RunCli({"compare", "-u", "--facts", "size", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "x.txt\nsize a: 1\n     b: 2\n\nBにだけあるﾌｧｲﾙ\nonly-b.txt\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\nAにだけ / Bにだけ\n0 / 1\n");
}

TEST_F(CliDeployment, OnlyTheChosenFactsAreComparedAndShown) {
    // Without a version among the facts, no version is read: a block then
    // shows no original file name or company either.
    Copy("first.dll", "a/x.dll", 9);
    Copy("first_v2.dll", "b/x.dll", 13);  // the same size, other versions, a later time
    Put("a/y.txt", "1");
    Put("b/y.txt", "22");
    const struct {
        const char* facts;
        int exit;
        const char* out;
    } cases[] = {
        {"time", 1,
         "x.dll\ntime a: 2002/01/29 09:05:08\n     b: 2002/01/29 13:05:08\n\n"
         "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\n"},
        {"size", 1, "y.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\n"},
        {"product,file", 1,
         "x.dll\nFIRST.DLL\nQuorvane Test Co. (new)\nprod a: 1.2\n ver b: 1.3\n"
         "file a: 1.2.3.4\n ver b: 1.2.3.5\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\n"},
        {"file", 1,
         "x.dll\nFIRST.DLL\nQuorvane Test Co. (new)\nfile a: 1.2.3.4\n ver b: 1.2.3.5\n\n"
         "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli({"compare", "--same-names-only", "--facts", c.facts, a, b});
        EXPECT_EQ(r.exit, c.exit) << c.facts;
        EXPECT_EQ(r.out, c.out) << c.facts;
    }
    // The sizes alike in y.txt: nothing differs in size alone there.
    Put("b/y.txt", "2");
    EXPECT_EQ(RunCli({"compare", "--facts=size", a, b}).exit, 0);
    // The same as without the option when every fact is chosen.
    EXPECT_EQ(RunCli({"compare", "--facts", "time,size,product,file", a, b}).out,
              RunCli({"compare", a, b}).out);
    const auto wrong = RunCli({"compare", "--facts", "time,colour", a, b});
    EXPECT_EQ(wrong.exit, 2);
    EXPECT_EQ(wrong.err.rfind("quorvane-cli: --facts に使えるのは", 0), 0u);
}

#ifndef _WIN32  // POSIX only
TEST_F(CliDeployment, JsonTellsWhatTheTextReportTellsAndKeepsEveryByte) {
    Copy("first.dll", "a/x.dll");
    Copy("forged.dll", "b/x.dll");
    const std::string invalid = "bad\xff\xfe name.txt";
    const std::string broken = "line\nbreak.txt";
    for (const auto& name : {invalid, broken}) {
        Put("a/" + name, "1");
        Put("b/" + name, "22");
    }
    Put("a/only-a.txt", "1");
    const auto text = RunCli({"compare", "-u", a, b});
    const auto json = RunCli({"compare", "-u", "--format", "json", a, b});
    EXPECT_EQ(json.exit, text.exit);
    EXPECT_EQ(json.exit, 1);
    const Json doc = Json::parse(json.out);
    EXPECT_EQ(doc["format"], 2);
    EXPECT_EQ(doc["a"]["directory"], a);
    EXPECT_EQ(doc["b"]["directory"], b);
    EXPECT_EQ(doc["options"]["unmatched"], true);
    EXPECT_EQ(doc["options"]["facts"],
              Json::array({"time", "size", "product_version", "file_version"}));
    EXPECT_EQ(doc["options"]["include"], Json::array());
    EXPECT_EQ(doc["options"]["exclude"], Json::array());
    EXPECT_EQ(doc["options"]["ignore_case"], false);
    EXPECT_EQ(doc["counts"],
              (Json{{"differing", 3}, {"same_name", 3}, {"only_in_a", 1}, {"only_in_b", 0}}));
    EXPECT_EQ(doc["only_in_a"], Json::array({"only-a.txt"}));
    ASSERT_EQ(doc["differences"].size(), 3u);

    // In name order, as in the text report: the invalid name's bytes, whole.
    const Json& bad = doc["differences"][0];
    EXPECT_EQ(bad["name"], (Json{{"base64", "YmFk//4gbmFtZS50eHQ="}}));
    EXPECT_EQ(bad["differing"], Json::array({"size"}));
    EXPECT_EQ(bad["a"]["size"], "1");
    EXPECT_EQ(bad["b"]["size"], "2");
    // Beside each shown text, its typed value.
    EXPECT_EQ(bad["a"]["size_bytes"], 1);
    EXPECT_EQ(bad["b"]["size_bytes"], 2);
    EXPECT_EQ(bad["a"]["time"], "2002/01/29 09:05:08");
    EXPECT_EQ(bad["a"]["time_iso8601"], "2002-01-29T09:05:08+09:00");
    EXPECT_EQ(doc["differences"][1]["name"], broken);  // a JSON string keeps its line break
    const Json& forged = doc["differences"][2];
    EXPECT_EQ(forged["name"], "x.dll");
    EXPECT_EQ(forged["original_filename_b"], "FORGED.DLL\r\n\r\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n0 / 1");
    EXPECT_EQ(forged["company_name_b"], "]0;owned\a\x1b[31mRed Co.\x1b[0m");
    EXPECT_EQ(forged["differing"], Json::array({"product_version", "file_version"}));
    EXPECT_EQ(forged["b"]["file_version"], "6.6.6.6\tTAB\x7f");
    EXPECT_EQ(forged["a"]["time"], forged["b"]["time"]);

    // The text report names the same files, with their values mended.
    for (const char* shown : {"bad\xff\xfe name.txt\n", "line break.txt\n", "x.dll\n",
                              "Aにだけあるﾌｧｲﾙ\nonly-a.txt\n", "3 / 3\n"})
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown;

    // Saved too, whole, and read by another JSON reader as well.
    const std::string saved = dir.path() + "/report.json";
    const auto r = RunCli({"compare", "-u", "--format=json", "-q", "-o", saved, a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ReadFile(saved), json.out);
    const auto check = test::RunProgram({"/usr/bin/python3", "-m", "json.tool", saved});
    EXPECT_EQ(check.exit, 0) << check.err;
}
#endif

TEST_F(CliDeployment, QuietRunsPrintNothingAndTellByTheirStatus) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "1");
    auto r = RunCli({"compare", "-q", a, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "");
    Put("b/x.txt", "22");
    r = RunCli({"compare", "--quiet", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    r = RunCli({"compare", "-q", a, dir.path() + "/missing"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");  // errors are still told
    const std::string report = dir.path() + "/r.txt";
    r = RunCli({"compare", "-q", "-o", report, a, b});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ReadFile(report),
              "x.txt\r\nsize a: 1\r\n     b: 2\r\n\r\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\nAにだけ / Bにだけ\r\n0 / 0\r\n");
}

TEST_F(CliDeployment, InfoShowsSeveralFilesAsTextOrJson) {
    const std::string first = Copy("first.dll", "first.dll");
    const std::string fallback = Copy("fallback.dll", "fallback.dll");
    const std::string missing = dir.path() + "/missing.dll";
    auto r = RunCli({"info", first, fallback});
    EXPECT_EQ(r.exit, 0);
    const auto second = r.out.find("\n\nﾌｧｲﾙ名:\tfallback.dll\n");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(0, second + 1), RunCli({"info", first}).out);

    // An array, for one file as for several, so that jq '.[]' reads either.
    r = RunCli({"info", "--format", "json", first});
    EXPECT_EQ(r.exit, 0);
    const Json array = Json::parse(r.out);
    ASSERT_TRUE(array.is_array()) << r.out;
    ASSERT_EQ(array.size(), 1u);
    const Json& one = array[0];
    EXPECT_EQ(one["name"], "first.dll");
    EXPECT_EQ(one["FileVersion"], "1.2.3.4");
    EXPECT_EQ(one["CompanyName"], "Quorvane Test Co.");
    EXPECT_EQ(one["format"], 3);
    EXPECT_EQ(one["time"], "2002/01/29 09:05:08");
    EXPECT_EQ(one["time_iso8601"], "2002-01-29T09:05:08+09:00");
    EXPECT_EQ(one["size"], "4608");
    EXPECT_EQ(one["size_bytes"], 4608);

    // Several files, one missing: the others are still shown, and the status tells.
    r = RunCli({"info", "--format", "json", first, missing, fallback});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + missing +
                         " は開けません: " + test::Reason(test::Failure::NoSuchFile) + "\n");
    const Json several = Json::parse(r.out);
    ASSERT_EQ(several.size(), 2u);
    EXPECT_EQ(several[1]["ProductVersion"], "2.0");  // found through the fall-back
}

TEST_F(CliDeployment, InfoReportsAFileThatCannotBeDatedAndStillShowsTheOthers) {
    const std::string first = Copy("first.dll", "first.dll");
    const std::string fallback = Copy("fallback.dll", "fallback.dll");
    const std::string old = Copy("first.dll", "old.dll");
    {
        const test::ScopedTimeZone tz("JST-9");
        test::SetLocalLastWrite(old, 1975, 1, 1, 0, 0, 0);
    }
    const std::string message = "quorvane-cli: " + dir.path() + kPathSeparator +
                                "old.dll: 日付に変換できない値が渡されました\n";

    auto r = RunCli({"info", first, old, fallback});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, RunCli({"info", first}).out + "\n" + RunCli({"info", fallback}).out);

    r = RunCli({"info", "--format", "json", first, old, fallback});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, message);
    const Json several = Json::parse(r.out);
    ASSERT_EQ(several.size(), 2u) << r.out;
    EXPECT_EQ(several[0]["name"], "first.dll");
    EXPECT_EQ(several[1]["name"], "fallback.dll");

    // An array, even when none of the files could be shown.
    r = RunCli({"info", "--format", "json", old, old});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "[]\n");
    r = RunCli({"info", "--format", "json", old});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "[]\n");
}

TEST_F(CliDeployment, FiltersLeaveTheSameFilesOutOfCompareAndSave) {
    for (const char* path : {"app.dll", "app.pdb", "logs/today.log", "logs/old/x.log",
                             "sub/keep.txt", "sub/cache/tmp.bin"}) {
        Put(std::string("a/") + path, "1");
        Put(std::string("b/") + path, "22");
    }
    Put("a/sub/cache/only-a.bin", "1");
    Put("b/only-b.pdb", "1");
    const std::vector<std::string> filters = {"-r",        "--exclude", "*.pdb",
                                              "--exclude", "logs",      "--exclude=sub/cache"};
    std::vector<std::string> args{"compare"};
    args.insert(args.end(), filters.begin(), filters.end());
    args.insert(args.end(), {a, b});
    const std::string report =
        "app.dll\nsize a: 1\n     b: 2\n\nsub/keep.txt\nsize a: 1\n     b: 2\n\n"
        "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n2 / 2\nAにだけ / Bにだけ\n0 / 0\n";
    auto r = RunCli(args);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, report);
    // A record made with the same filters holds the same files.
    const std::string data = dir.path() + "/a.dat";
    std::vector<std::string> save{"save"};
    save.insert(save.end(), filters.begin(), filters.end());
    save.insert(save.end(), {a, data});
    ASSERT_EQ(RunCli(save).exit, 0);
    const std::string record = test::ReadFile(data);
    EXPECT_NE(record.find("\r\napp.dll\r\n"), std::string::npos);
    EXPECT_NE(record.find("\r\nsub/keep.txt\r\n"), std::string::npos);
    for (const char* left : {"pdb", "logs", "cache"})
        EXPECT_EQ(record.find(left), std::string::npos) << left;
    // Inclusions take only their files; exclusions win over them.
    r = RunCli(
        {"compare", "-r", "--include", "*.dll", "--include", "*.pdb", "--exclude", "only-*", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "app.dll\nsize a: 1\n     b: 2\n\napp.pdb\nsize a: 1\n     b: 2\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n2 / 2\nAにだけ / Bにだけ\n0 / 0\n");
    // JSON says which filters it ran with.
    r = RunCli({"compare", "--format", "json", "--include", "*.dll", "--exclude", "x*", a, b});
    const Json options = Json::parse(r.out)["options"];
    EXPECT_EQ(options["include"], Json::array({"*.dll"}));
    EXPECT_EQ(options["exclude"], Json::array({"x*"}));
    EXPECT_EQ(options["ignore_case"], false);
    EXPECT_EQ(options["unmatched"], true);
#ifndef _WIN32
    // A folder left out is never entered: one that nobody may read stops nothing.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    for (const std::string& side : {a, b}) {
        ASSERT_EQ(chmod((side + "/logs").c_str(), 0), 0);
        ASSERT_EQ(chmod((side + "/sub/cache").c_str(), 0), 0);
    }
    test::ProgramOptions nobody;
    nobody.withoutRoot = true;
    r = RunCli(args, nobody);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, report);
    EXPECT_EQ(r.err, "");
    args.erase(args.begin() + 4, args.begin() + 6);  // without --exclude logs
    r = RunCli(args, nobody);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + a + "/logs は開けません: Permission denied\n");
#endif
}

#ifndef _WIN32  // Windows pairs names whatever their letter case, always
TEST_F(CliDeployment, IgnoreCasePairsNamesThatDifferInLetterCaseOnly) {
    Put("a/Setup.exe", "1");
    Put("b/SETUP.EXE", "22");
    Put("a/Data/Readme.TXT", "1");
    Put("b/data/README.txt", "1");
    auto r = RunCli({"compare", "-r", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "Aにだけあるﾌｧｲﾙ\nData/Readme.TXT\nSetup.exe\n\nBにだけあるﾌｧｲﾙ\nSETUP.EXE\n"
              "data/README.txt\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 0\nAにだけ / Bにだけ\n2 / 2\n");
    r = RunCli({"compare", "-r", "--ignore-case", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "Setup.exe\nsize a: 1\n     b: 2\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 2\nAにだけ / Bにだけ\n0 / 0\n");
    // Patterns then ignore it as well.
    r = RunCli({"compare", "-r", "--ignore-case", "--exclude", "*.EXE", "--exclude", "DATA", a, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 0\nAにだけ / Bにだけ\n0 / 0\n");
}
#endif

}  // namespace
}  // namespace quorvane
