// The contents from the command line: --facts all reads through the files of
// equal size and shows each side's SHA-256; a data file saved with the hashes
// is compared by them; --list-same gives scripts the files found the same; a
// file cut short under the read, and a signal during a long read, end the run
// without a report that passes.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "cli_runner.h"
#include "platform/paths.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using Json = nlohmann::json;

// Known digests (sha256sum of the same bytes).
const std::string kAbc = test::kSha256OfAbc;
const std::string kAbd = test::kSha256OfAbd;

class CliContents : public ::testing::Test {
  protected:
    CliContents() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
    }
    std::string Put(const std::string& relative, const std::string& bytes) {
        const test::ScopedTimeZone tz("JST-9");
        return dir.writeDated(relative, bytes);
    }
    // The same DLL on both sides, one byte of B changed where neither its
    // headers nor its version resource lie: size, time and versions kept.
    void OneByteChangedDll() {
        const test::ScopedTimeZone tz("JST-9");
        dir.copyDated("pe/first.dll", "a/app.dll");
        const std::string inB = dir.copyDated("pe/first.dll", "b/app.dll");
        auto bytes = test::ReadBytes(inB);
        bytes[0x50] ^= 0x20;  // in the DOS stub's message
        test::WriteBytes(inB, bytes);
        test::SetLocalLastWrite(inB, 2002, 1, 29, 9, 5, 8);
    }

    test::TempDir dir;
    std::string a, b;
};

TEST_F(CliContents, AOneByteChangeWithSizeTimeAndVersionsKeptIsFoundWithFactsAll) {
    OneByteChangedDll();
    Put("a/readme.txt", "abc");
    Put("b/readme.txt", "abd");
    Put("a/same.txt", "same");
    Put("b/same.txt", "same");
    // The default facts do not read the contents.
    auto r = RunCli({"compare", a, b});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 3\nAにだけ / Bにだけ\n0 / 0\n");

    r = RunCli({"compare", "--facts", "all", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string block = r.out.substr(0, r.out.find("\n\n"));
    EXPECT_EQ(block.substr(0, block.find("hash a: ")), "app.dll\nFIRST.DLL\nQuorvane Test Co.\n");
    EXPECT_NE(block.find("\n     b: "), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("readme.txt\nhash a: " + kAbc + "\n     b: " + kAbd +
                                "\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n2 / 3\nAにだけ / Bにだけ\n0 / 0\n"))
        << r.out;
    // A list naming the contents alone, by either spelling of the facts.
    for (const std::string list : {"content", "size,content"}) {
        r = RunCli({"compare", "--facts=" + list, a, b});
        EXPECT_EQ(r.exit, 1) << list;
        EXPECT_NE(r.out.find("readme.txt\nhash a: " + kAbc), std::string::npos) << list;
    }
}

#ifndef _WIN32
// The hashes the report shows are those sha256sum gives.
TEST_F(CliContents, TheHashesAreThoseSha256sumGives) {
    OneByteChangedDll();
    const auto r = RunCli({"compare", "--facts", "content", a, b});
    ASSERT_EQ(r.exit, 1) << r.err;
    for (const auto& [side, label] : {std::pair{a, "hash a: "}, std::pair{b, "     b: "}}) {
        const auto sum = test::RunProgram({"/usr/bin/sha256sum", side + "/app.dll"});
        ASSERT_EQ(sum.exit, 0) << sum.err;
        EXPECT_NE(r.out.find(label + sum.out.substr(0, 64) + "\n"), std::string::npos)
            << r.out << sum.out;
    }
}
#endif

TEST_F(CliContents, MistakesInTheFactsAndTheListOfSameFilesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {{"compare", "--facts", "contents", a, b},
         "quorvane-cli: --facts に使えるのは all か time, size, product (product_version), file "
         "(file_version), content の並びです: contents"},
        {{"compare", "--facts", "all,size", a, b},
         "quorvane-cli: --facts に使えるのは all か time, size, product (product_version), file "
         "(file_version), content の並びです: all,size"},
        {{"compare", "--list-same", a, b},
         "quorvane-cli: --list-same は --format json か csv と使います"},
        {{"save", "--facts", "size,content", a, dir.path() + "/a.dat"},
         "quorvane-cli: save はいつも time,size,product,file を記録します: size,content"},
        {{"save", "--list-same", a, dir.path() + "/a.dat"},
         "quorvane-cli: --list-same は save では使えません"},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exit, 2) << c.firstLine;
        EXPECT_EQ(r.out, "") << c.firstLine;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
    }
    EXPECT_FALSE(fs::exists(test::FsPath(dir.path() + "/a.dat")));
}

TEST_F(CliContents, ASavedRecordWithHashesComparesTheContentsReadingOnlyB) {
    Put("a/readme.txt", "abc");
    Put("a/app.txt", "same");
    const std::string data = dir.path() + "/release.dat";
    auto r = RunCli({"save", "--facts", "all", a, data});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string saved = test::ReadFile(data);
    EXPECT_TRUE(saved.starts_with("// quorvane data sha256\r\napp.txt\r\n")) << saved;
    EXPECT_NE(saved.find("\r\nreadme.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n" + kAbc + "\r\n"),
              std::string::npos)
        << saved;
    // Compared with the folder it records, nothing differs.
    r = RunCli({"compare", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 2\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");

    // A is gone; B holds the files, one changed since, its size, time and
    // versions kept.
    fs::remove_all(test::FsPath(a));
    Put("b/readme.txt", "abd");
    Put("b/app.txt", "same");
    r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, "readme.txt\nhash a: " + kAbc + "\n     b: " + kAbd +
                         "\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 2\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
    // Facts chosen without the contents leave them out.
    r = RunCli({"compare", "--data", data, "--facts", "time,size", b});
    EXPECT_EQ(r.exit, 0) << r.err;

    // A data file without hashes cannot be asked for the contents.
    const std::string plain = dir.path() + "/plain.dat";
    ASSERT_EQ(RunCli({"save", b, plain}).exit, 0);
    EXPECT_EQ(test::ReadFile(plain).substr(0, 18), "// quorvane data\r\n");
    r = RunCli({"compare", "--data", plain, "--facts", "all", b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvane-cli: " + plain + ": ﾃﾞｰﾀﾌｧｲﾙに内容の記録 (SHA-256) がありません\n");
}

TEST_F(CliContents, BadRecordsOfAHashedDataFileStopBeforeAnyLineNamingFileAndRecord) {
    Put("b/x.txt", "abc");
    const std::string record = "x.txt\r\n2002/01/29 09:05:08\r\n3\r\n\r\n\r\n";
    struct Case {
        const char* what;
        std::string entries;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a hash of 63 digits", record + kAbc.substr(1) + "\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 1 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(7 行目)"},
        {"a record cut short", record + kAbc + "\r\ny.txt\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 2 番目の記録が正しくありません: 最後のファイルの記録が途中で切れています"},
        {"a record without a hash among hashed ones", record + record + kAbc + "\r\n",
         "ﾃﾞｰﾀﾌｧｲﾙの 1 番目の記録が正しくありません: SHA-256 の行が 16 進数 64 桁ではありません "
         "(7 行目)"},
    };
    for (const Case& c : cases) {
        const std::string data = dir.write("bad.dat", "// quorvane data sha256\r\n" + c.entries);
        const auto r = RunCli({"compare", "--data", data, b});
        EXPECT_EQ(r.exit, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, "quorvane-cli: " + data + ": " + c.message + "\n") << c.what;
    }
}

TEST_F(CliContents, ListSameGivesScriptsTheFilesFoundTheSameWithTheirFacts) {
    Put("a/readme.txt", "abc");
    Put("b/readme.txt", "abd");
    Put("a/same.txt", "abc");
    Put("b/same.txt", "abc");
    Put("a/sizes.txt", "abc");
    Put("b/sizes.txt", "abcd");
    auto r = RunCli({"compare", "--format", "json", "--list-same", "--facts", "all", a, b});
    ASSERT_EQ(r.exit, 1) << r.err;
    const Json document = Json::parse(r.out);
    EXPECT_EQ(document["options"]["list_same"], true);
    EXPECT_EQ(document["options"]["facts"],
              Json::parse(R"(["time","size","product_version","file_version","content"])"));
    ASSERT_EQ(document["differences"].size(), 2u);
    EXPECT_EQ(document["differences"][0]["name"], "readme.txt");
    EXPECT_EQ(document["differences"][0]["a"]["sha256"], kAbc);
    EXPECT_EQ(document["differences"][0]["b"]["sha256"], kAbd);
    EXPECT_EQ(document["differences"][0]["differing"], Json::parse(R"(["content"])"));
    // Sizes that differ: the contents were not read.
    EXPECT_EQ(document["differences"][1]["name"], "sizes.txt");
    EXPECT_TRUE(document["differences"][1]["a"]["sha256"].is_null());
    ASSERT_EQ(document["same"].size(), 1u);
    EXPECT_EQ(document["same"][0]["name"], "same.txt");
    EXPECT_EQ(document["same"][0]["a"]["sha256"], kAbc);
    EXPECT_EQ(document["same"][0]["b"]["sha256"], kAbc);
    EXPECT_EQ(document["same"][0]["b"]["size_bytes"], 3);

    r = RunCli({"compare", "--format", "csv", "--list-same", "--facts", "all", a, b});
    ASSERT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBF"
              "name,original_filename_b,company_name_b,time_a,size_a,product_version_a,"
              "file_version_a,sha256_a,time_b,size_b,product_version_b,file_version_b,sha256_b,"
              "differing,only_in\r\n"
              "readme.txt,,,2002/01/29 09:05:08,3,,," +
                  kAbc + ",2002/01/29 09:05:08,3,,," + kAbd +
                  ",content,\r\n"
                  "same.txt,,,2002/01/29 09:05:08,3,,," +
                  kAbc + ",2002/01/29 09:05:08,3,,," + kAbc +
                  ",,\r\n"
                  "sizes.txt,,,2002/01/29 09:05:08,3,,,,2002/01/29 09:05:08,4,,,,size,\r\n");

    // Without the contents, the same files with the four facts; the table's
    // columns are the usual ones.
    r = RunCli({"compare", "--format", "csv", "--list-same", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.out.find("file_version_b,differing,only_in\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("\r\nreadme.txt,,,2002/01/29 09:05:08,3,,,2002/01/29 09:05:08,3,,,,\r\n"),
              std::string::npos)
        << r.out;
    r = RunCli({"compare", "--format", "json", "--list-same", a, b});
    EXPECT_EQ(Json::parse(r.out)["same"].size(), 2u);
    EXPECT_FALSE(Json::parse(r.out)["same"][0]["a"].contains("sha256"));
    // Not asked for, the list is not there.
    r = RunCli({"compare", "--format", "json", a, b});
    EXPECT_FALSE(Json::parse(r.out).contains("same"));
}

// Both builds read the data files each of them wrote: the hashes of
// libcrypto and of CNG, and the names in UTF-8, meet.
TEST_F(CliContents, HashedDataFilesWrittenOnLinuxAndOnWindowsReadOnBoth) {
    const std::string folder = test::Fixture("datafile/hashed");
    for (const std::string system : {"linux", "windows"}) {
        const std::string data = test::Fixture("datafile/hashed-" + system + ".dat");
        // A checkout dates the files anew: the time is left out.
        auto r =
            RunCli({"compare", "--data", data, "--facts", "size,product,file,content", folder});
        EXPECT_EQ(r.exit, 0) << system << r.out << r.err;
        EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 3\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n")
            << system;

        const std::string copy = dir.mkdir("copy-" + system);
        for (const auto& entry : fs::directory_iterator(test::FsPath(folder)))
            fs::copy_file(entry.path(), test::FsPath(copy) / entry.path().filename());
        test::WriteBytes(copy + "/readme.txt", {'a', 'b', 'd'});
        r = RunCli({"compare", "--data", data, "--facts", "size,product,file,content", copy});
        EXPECT_EQ(r.exit, 1) << system << r.err;
        EXPECT_EQ(r.out, "readme.txt\nhash a: " + kAbc + "\n     b: " + kAbd +
                             "\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 3\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n")
            << system;
    }
}

#ifndef _WIN32
TEST_F(CliContents, AFileCutShortWhileItIsReadIsAnErrorNeverTheSame) {
    const std::string bytes(600 * 1024, 'x');
    Put("a/big.bin", bytes);
    const std::string inB = Put("b/big.bin", bytes);
    test::ProgramOptions options;
    options.environment = {{"LD_PRELOAD", QUORVANE_SHRINK_UNDER_READ},
                           {"QUORVANE_TEST_SHRINK", inB},
                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    const auto r = RunCli({"compare", "--facts", "all", a, b}, options);
    EXPECT_EQ(r.exit, 2) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + inB + " は読めません: 読む間に短くなりました\n");
    EXPECT_LT(fs::file_size(inB), bytes.size());  // it was cut during the run
}

// A program started in the background, ended by the test.
class Running {
  public:
    explicit Running(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            setenv("TZ", "JST-9", 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Running() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // The bytes it has read so far, as the kernel counts them; -1 once it has ended.
    long long bytesRead() const {
        std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
        std::string key;
        long long value = 0;
        while (io >> key >> value)
            if (key == "rchar:") return value;
        return -1;
    }
    bool ended() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        ended_ = true;
        status_ = status;
        return true;
    }
    int wait() {
        if (!ended_) waitpid(pid_, &status_, 0);
        ended_ = true;
        return status_;
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

TEST_F(CliContents, ASignalDuringALongReadEndsTheRunAndLeavesNothing) {
    // 16 GiB a side, without a block on the disk: a read of many seconds.
    const std::uintmax_t length = std::uintmax_t(16) << 30;
    for (const std::string& side : {a, b}) {
        std::ofstream(side + "/huge.bin").close();
        fs::resize_file(side + "/huge.bin", length);
    }
    const std::string reports = dir.mkdir("reports");
    const std::string report = dir.write("reports/report.txt", "the last report\r\n");
    for (const int signal : {SIGINT, SIGTERM}) {
        Running run({QUORVANE_CLI, "compare", "--facts", "all", "-o", report, a, b});
        // Once it is reading the files through.
        while (run.bytesRead() < (64 << 20) && !run.ended()) std::this_thread::yield();
        ASSERT_FALSE(run.ended()) << signal << ": it ended before the signal";
        kill(run.pid(), signal);
        const int status = run.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
        EXPECT_EQ(test::ReadFile(report), "the last report\r\n") << signal;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(reports))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"report.txt"}) << signal;
    }
}
#endif

}  // namespace
}  // namespace quorvane
