// The command-line tool's exit status and messages, where a script trusts
// them: output that cannot be written, directories that cannot be entered or
// that vanish, and messages that say which file and why.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "cli_runner.h"
#include "test_support.h"

namespace quorvane {
namespace {

using test::Output;
using test::ProgramOptions;
using test::RunCli;

// Runs quorvane-cli through RunCli and checks its exit status, standard output and standard error
// against exact texts. The statuses expected here are 0 for success without differences, 1 for a
// comparison that found some, and 2 for an error, which wins over 1 when both apply. Each test
// starts from fresh folders a and b, fills them with Put or fixture copies, then breaks one thing
// (a mode, an output, an environment variable) before the run. That order matters: data files and
// trees have to be made before the permission that blocks them is taken away.
class CliExitStatus : public ::testing::Test {
  protected:
    CliExitStatus() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
#ifndef _WIN32
        // The program also runs without root here, so the folder above a and b has to let other
        // users in. Otherwise the refusal would come from there and not from the path a test has
        // locked.
        test::OpenForEveryone(dir);
#endif
    }
    // Writes a file with a fixed date, of which only the hour can be chosen. Two calls with the
    // same hour therefore give files that differ at most in their bytes, so a test of sizes gets
    // no time lines in its report.
    std::string Put(const std::string& relative, const std::string& bytes, int hour = 9) {
        // POSIX writes the offset with its sign turned round, so JST-9 is nine hours ahead of UTC.
        // The object has to live until writeDated has converted the local hour; with the default 9
        // the program shows 09:05:08.
        const test::ScopedTimeZone tz("JST-9");
        return dir.writeDated(relative, bytes, hour);
    }
    // Options for tests that take permissions away with chmod. Root passes such permission checks,
    // so without this a locked file or folder would simply be read and no error would come.
    static ProgramOptions AsNobody() {
        ProgramOptions options;
        options.withoutRoot = true;
        return options;
    }

    test::TempDir dir;
    std::string a, b;
};

// One row of the table in the next test: run args with standard output attached as output says,
// then expect exit and reason. It stays a plain aggregate so that rows can be written as brace
// lists; name serves only to tell rows apart when one fails.
struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // "A", "B" and "DLL" stand for the fixtures' paths
    Output output;
    int exit;
    const char* reason;  // in the message, "" when no message is expected
};

#ifndef _WIN32  // POSIX only
// A report that is lost must not end in 0 or 1, which a script would take for a result. Writing to
// a pipe without a reader ends a process by SIGPIPE by default, so the broken pipe rows also
// require that the program lives on to give its own message and status.
TEST_F(CliExitStatus, OutputThatCannotBeWrittenIsAnErrorForEveryCommand) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "22");
    const std::string dll = test::CopyFixture("pe/first.dll", dir.path() + "/first.dll");
    const OutputCase cases[] = {
        {"compare to a full disk",
         {"compare", "A", "B"},
         Output::FullDisk,
         2,
         "No space left on device"},
        {"compare to a closed output",
         {"compare", "A", "B"},
         Output::Closed,
         2,
         "Bad file descriptor"},
        {"compare to a broken pipe", {"compare", "A", "B"}, Output::BrokenPipe, 2, "Broken pipe"},
        {"compare --data to a full disk",
         {"compare", "--data", "DAT", "B"},
         Output::FullDisk,
         2,
         "No space left on device"},
        {"info to a full disk", {"info", "DLL"}, Output::FullDisk, 2, "No space left on device"},
        {"info to a closed output", {"info", "DLL"}, Output::Closed, 2, "Bad file descriptor"},
        {"--help to a full disk", {"--help"}, Output::FullDisk, 2, "No space left on device"},
        {"compare --help to a broken pipe",
         {"compare", "--help"},
         Output::BrokenPipe,
         2,
         "Broken pipe"},
        {"--version to a closed output", {"--version"}, Output::Closed, 2, "Bad file descriptor"},
        // A save writes nothing on standard output, so nothing there can fail.
        {"save to a full disk", {"save", "A", "SAVED"}, Output::FullDisk, 0, ""},
        {"save to a closed output", {"save", "A", "SAVED"}, Output::Closed, 0, ""},
    };
    // After the header line a record takes five lines: name, time, size and two for versions, here
    // empty. This one records x.txt with size 1, while b/x.txt has two bytes.
    const std::string data = dir.write("a.dat", "// quorvane data\r\nx.txt\r\nt\r\n1\r\n\r\n\r\n");
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const auto& arg : c.args) {
            // Turns the placeholders into paths known only at run time. {"compare", "--data",
            // "DAT", "B"} becomes compare --data, the path of a.dat, the path of b; a word that is
            // no placeholder, such as --data, passes unchanged.
            args.push_back(arg == "A"       ? a
                           : arg == "B"     ? b
                           : arg == "DLL"   ? dll
                           : arg == "DAT"   ? data
                           : arg == "SAVED" ? dir.path() + "/saved.dat"
                                            : arg);
        }
        ProgramOptions options;
        options.output = c.output;
        const auto r = RunCli(args, options);
        EXPECT_EQ(r.exit, c.exit) << c.name << ": " << r.err;
        // Tests for a non-empty text, so reason may be "" but never null.
        if (*c.reason) {
            EXPECT_EQ(r.err,
                      std::string("quorvane-cli: 標準出力に書き込めません: ") + c.reason + "\n")
                << c.name;
        } else {
            EXPECT_EQ(r.err, "") << c.name;
        }
    }
    // Exit 0 alone would not show that the save took place. rfind from position 0 matches only at
    // the start of the file, so this asks for the header followed at once by the first record.
    EXPECT_EQ(test::ReadFile(dir.path() + "/saved.dat").rfind("// quorvane data\r\nx.txt\r\n", 0),
              0u);
}

TEST_F(CliExitStatus, ADirectoryBThatCanBeListedButNotEnteredStopsTheComparison) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "22");
    // Mode 0644 on a folder leaves the right to read its list of names but not the right to enter
    // it, so x.txt is seen and yet cannot be opened.
    ASSERT_EQ(chmod(b.c_str(), 0644), 0);
    const std::string data = dir.write("a.dat", "// quorvane data\r\nx.txt\r\nt\r\n1\r\n\r\n\r\n");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"compare", a, b}, {"compare", "--data", data, b}}) {
        const auto r = RunCli(args, AsNobody());
        EXPECT_EQ(r.exit, 2) << r.out;
        EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + b + " は開けません: Permission denied\n");
        // A run that took the locked folder for an empty one would count 0 / 0 and look like a
        // comparison without differences.
        EXPECT_EQ(r.out.find("0 / 0"), std::string::npos);
    }
}

TEST_F(CliExitStatus, ASubfolderOfBThatCannotBeEnteredIsNamedWithTheReason) {
    Put("a/s/x.txt", "1");
    Put("b/s/x.txt", "1");
    const std::string data = dir.path() + "/a.dat";
    // The record has to be made with -r and before the chmod, so that it holds the file inside s.
    // The second run below has no -r of its own and is still expected to get as far as b/s and
    // name it.
    ASSERT_EQ(RunCli({"save", "-r", a, data}).exit, 0);
    ASSERT_EQ(chmod((b + "/s").c_str(), 0600), 0);
    for (const auto& args : std::vector<std::vector<std::string>>{{"compare", "-r", a, b},
                                                                  {"compare", "--data", data, b}}) {
        const auto r = RunCli(args, AsNobody());
        EXPECT_EQ(r.exit, 2) << r.out;
        EXPECT_EQ(r.err,
                  "quorvane-cli: ディレクトリ " + b + "/s は開けません: Permission denied\n");
    }
}

// The right to enter without the right to list lets a file be opened only by a name already known.
// Names from a are enough for --same-names-only, but files that only b has stay hidden, so the
// full comparison has to refuse.
TEST_F(CliExitStatus, ADirectoryBThatCanBeEnteredButNotListedIsComparedByNameWithSameNamesOnly) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "22");
    Put("b/only-in-b.txt", "1");
    // With 0711 the owner may still list the folder and other users may only enter it, so this
    // case depends on the program running as someone other than the owner.
    ASSERT_EQ(chmod(b.c_str(), 0711), 0);
    auto r = RunCli({"compare", "--same-names-only", a, b}, AsNobody());
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, "x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n");
    // Its own files cannot be listed: a report of them would be no report.
    r = RunCli({"compare", a, b}, AsNobody());
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + b + " は開けません: Permission denied\n");
}

TEST_F(CliExitStatus, ADirectoryAThatCanBeListedButNotEnteredGivesItsOpenError) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "1");
    // Here the first folder is the locked one, and compare and save have to fail alike: the same
    // message, and nothing on standard output.
    ASSERT_EQ(chmod(a.c_str(), 0644), 0);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"compare", a, b}, {"save", a, dir.path() + "/a.dat"}}) {
        const auto r = RunCli(args, AsNobody());
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + a + " は開けません: Permission denied\n");
        EXPECT_EQ(r.out, "");
    }
}

// Both copies of app.dll become unreadable, so they look equal and the direct comparison counts 0
// differences in 2 files. The exit status must still be 2, with one message for each file that
// could not be read.
TEST_F(CliExitStatus, AFileWhoseFactsCouldNotBeReadNeverMakesTheRunLookClean) {
    // Copies whose versions differ, which a user without read access to
    // either sees as two files of the size -1 and no versions.
    {
        const test::ScopedTimeZone tz("JST-9");
        dir.copyDated("pe/first.dll", "a/app.dll");
        dir.copyDated("pe/first_v2.dll", "b/app.dll");
    }
    Put("a/ok.txt", "1");
    Put("b/ok.txt", "1");
    const std::string data = dir.path() + "/a.dat";
    // Saved before the files are locked, so the record holds the true size 4608 and the versions.
    // Against it the locked copy in b does show up as a difference, 1 / 2, and the error still
    // decides the status.
    ASSERT_EQ(RunCli({"save", a, data}).exit, 0);  // as root, who reads every file
    const std::string out = dir.mkdir("out");
    // The program runs without root below and has to create its report and data file in this
    // folder.
    ASSERT_EQ(chmod(out.c_str(), 0777), 0);
    // Mode 0 on the file stops it from being opened, but its folder can still be listed and
    // entered, so the name stays in the comparison.
    for (const auto& locked : {a + "/app.dll", b + "/app.dll"}) chmod(locked.c_str(), 0);
    const std::string deniedA =
        "quorvane-cli: ファイル " + a + "/app.dll は開けません: Permission denied\n";
    const std::string deniedB =
        "quorvane-cli: ファイル " + b + "/app.dll は開けません: Permission denied\n";
    const struct {
        std::vector<std::string> args;
        std::string out;  // the start of standard output; "" for none at all
        std::string err;
    } cases[] = {
        {{"compare", a, b}, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 2\n", deniedA + deniedB},
        {{"compare", "--same-names-only", "-o", out + "/report.txt", a, b}, "", deniedA + deniedB},
        {{"compare", "--data", data, b},
         "app.dll\nsize a: 4608\n     b: -1\nprod a: 1.2\n ver b: \nfile a: 1.2.3.4\n ver b: \n\n"
         "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 2\n",
         deniedB},
        {{"info", b + "/app.dll"}, "ﾌｧｲﾙ名:\tapp.dll\n", deniedB},
        {{"save", b, out + "/b.dat"}, "", deniedB},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args, AsNobody());
        EXPECT_EQ(r.exit, 2) << c.args[0] << " " << c.args[1];
        // An empty expectation is compared with the whole output, so that stray text fails; any
        // other is compared with the start only. substr stops at the end of a shorter output,
        // which then fails as a mismatch and does not throw.
        EXPECT_EQ(c.out.empty() ? r.out : r.out.substr(0, c.out.size()), c.out)
            << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
    }
    // The report is saved all the same, and so is the record, with the size -1.
    EXPECT_EQ(test::ReadFile(out + "/report.txt"), "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n0 / 2\r\n");
    // The date is the real one although the size is -1, since a file's time can be had without the
    // right to read its contents. The leading line break makes app.dll match as a whole line.
    EXPECT_NE(test::ReadFile(out + "/b.dat").find("\r\napp.dll\r\n2002/01/29 09:05:08\r\n-1\r\n"),
              std::string::npos);
    EXPECT_NE(RunCli({"info", b + "/app.dll"}, AsNobody()).out.find("ﾌｧｲﾙｻｲｽﾞ:\t-1 bytes"),
              std::string::npos);
}

TEST_F(CliExitStatus, ADirectoryThatVanishesRightAfterItWasOpenedIsStillComparedOrAnError) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "22");
    ProgramOptions options;
    // The preloaded library removes the path in QUORVANE_TEST_VANISH when it is closed.
    // AddressSanitizer refuses to start if another library is loaded ahead of its runtime, and
    // verify_asan_link_order=0 turns that check off.
    options.environment = {{"LD_PRELOAD", QUORVANE_VANISH_ON_CLOSE},
                           {"QUORVANE_TEST_VANISH", b},
                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    const auto r = RunCli({"compare", a, b}, options);
    // Either it compared the directory it opened, or it says it could not.
    if (r.exit == 2) {
        EXPECT_NE(r.err, "");
    } else {
        EXPECT_EQ(r.exit, 1) << r.err;
        EXPECT_EQ(r.out,
                  "x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n"
                  "Aにだけ / Bにだけ\n0 / 0\n");
    }
}

// The file disappears at its first close, so a version, time or size fetched by a second opening
// would be missing or wrong in the output.
TEST_F(CliExitStatus, InfoReadsEveryFactOfAFileFromOneOpening) {
    const std::string dll = test::CopyFixture("pe/first.dll", a + "/first.dll");
    ProgramOptions options;
    options.environment = {{"LD_PRELOAD", QUORVANE_VANISH_ON_CLOSE},
                           {"QUORVANE_TEST_VANISH", dll},
                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    // The file is gone once it was closed: its versions, time and size were
    // all read before.
    const auto r = RunCli({"info", dll}, options);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("\nﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t1.2.3.4\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("\nﾌｧｲﾙｻｲｽﾞ:\t4608 bytes\n")) << r.out;
    // Shows that the file really was removed during the run. If the preloaded library had done
    // nothing, the checks above would pass without proving anything.
    EXPECT_FALSE(std::filesystem::exists(dll));
}

TEST_F(CliExitStatus, ProgressOnATerminalIsClearedBeforeTheReport) {
    // Equal pairs, so the run ends in 0, and enough of them to give a progress counter a chance to
    // appear.
    for (int i = 0; i < 800; ++i) {
        const std::string name = "f" + std::to_string(i);
        Put("a/" + name, "1");
        Put("b/" + name, "1");
    }
    ProgramOptions options;
    // A terminal turns each line feed into a carriage return and a line feed, which is why the
    // text expected at the end has \r\n although no -o is given.
    options.output = Output::Terminal;
    const auto r = RunCli({"compare", a, b}, options);
    EXPECT_EQ(r.exit, 0);
    const auto heading = r.out.find("差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数");
    ASSERT_NE(heading, std::string::npos) << r.out;
    // Whatever the counter showed, its line is wiped before the report begins.
    const std::string before = r.out.substr(0, heading);
    // The carriage return goes back to the first column and ESC [K erases from there to the end of
    // the line. An empty start is accepted too, for a run in which no counter was shown.
    EXPECT_TRUE(before.empty() || before.ends_with("\r\x1b[K")) << before;
    EXPECT_TRUE(r.out.ends_with("0 / 800\r\nAにだけ / Bにだけ\r\n0 / 0\r\n")) << r.out;
}
#endif

TEST_F(CliExitStatus, HelpAfterACommandShowsThatCommandsUsage) {
    const std::pair<const char*, const char*> commands[] = {
        {"compare", "quorvane-cli compare [オプション] DIR_A DIR_B"},
        {"save", "quorvane-cli save [オプション] DIR_A FILE [NAME ...]"},
        {"info", "quorvane-cli info [オプション] FILE"}};
    for (const auto& [command, usage] : commands) {
        const auto help = RunCli({command, "--help"});
        EXPECT_EQ(help.exit, 0) << command;
        EXPECT_NE(help.out.find(usage), std::string::npos) << help.out;
        for (const auto& [other, otherUsage] : commands) {
            // This compares pointers, not texts. It works because both loops walk the same array,
            // so an entry meets itself with the very same pointer.
            if (other != command) {
                EXPECT_EQ(help.out.find(otherUsage), std::string::npos);
            }
        }

        EXPECT_NE(help.out.find("終了コード"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("-q, --quiet"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("-h, --help"), std::string::npos) << help.out;
        EXPECT_EQ(RunCli({command, "-h"}).out, help.out);
        EXPECT_EQ(RunCli({command, "-qh"}).out, help.out);  // asked for, shown

        // A wrong count of arguments: what is wrong, in one line, and where to read more.
        const auto wrong = RunCli({command});
        EXPECT_EQ(wrong.exit, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_EQ(wrong.err, "quorvane-cli: 引数の数が違います\n詳しくは quorvane-cli --help\n");
    }
    // compare has a second form, which takes a data file in place of DIR_A. The table above holds
    // one usage line for each command, so this one is checked on its own.
    const auto compare = RunCli({"compare", "--help"});
    EXPECT_NE(compare.out.find("quorvane-cli compare [オプション] --data FILE DIR_B"),
              std::string::npos);
    EXPECT_NE(compare.out.find("-o, --output FILE"), std::string::npos);
}

// (The file whose time cannot be converted is named in the test of a stopped
// comparison.)
TEST_F(CliExitStatus, MessagesNameTheFileAndGiveTheSystemsReason) {
    Put("b/1.txt", "1");
    const std::string wrong = dir.write("wrong.dat", "// something else\r\n");
    auto r = RunCli({"compare", "--data", wrong, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + wrong + ": quorvaneのﾃﾞｰﾀﾌｧｲﾙでない\n");

    const std::string missing = dir.path() + "/missing";
    r = RunCli({"compare", missing, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + missing +
                         " は開けません: " + test::Reason(test::Failure::NoSuchFile) + "\n");

    // The same missing path as before, but now given as a data file, so the message has to say
    // file where it said directory.
    r = RunCli({"compare", "--data", missing, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + missing +
                         " は開けません: " + test::Reason(test::Failure::NoSuchFile) + "\n");

    const std::string target = dir.path() + "/no-such-folder/report.txt";
    // Comparing b with itself finds no difference, so the 2 can only come from the report that
    // could not be saved.
    r = RunCli({"compare", b, b, "-o", target});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + target +
                         ": cannot save!: " + test::Reason(test::Failure::NoSuchFolder) + "\n");
    r = RunCli({"save", b, target});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + target +
                         ": cannot save!: " + test::Reason(test::Failure::NoSuchFolder) + "\n");

    // A data file cut short inside its last record keeps the list's own message.
    const std::string cut = dir.write("cut.dat", "// quorvane data\r\n1.txt\r\nt\r\n");
    r = RunCli({"compare", "--data", cut, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + cut +
                         ": リストのインデックスが範囲を超えています (2): "
                         "最後のファイルの記録が途中で切れています\n");
}

// A bad value must stop the run before any work is done, and not be replaced by a default in
// silence. Each refused value is tried with each command, and the message repeats the variable,
// the value and what it takes.
TEST_F(CliExitStatus, ASettingTheEnvironmentGivesAValueItDoesNotTakeStopsEveryCommand) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "22");
    const std::string data = dir.write("a.dat", "// quorvane data\r\nx.txt\r\nt\r\n1\r\n\r\n\r\n");
    const std::string saved = dir.path() + "/saved.dat";
    const std::vector<std::vector<std::string>> commands = {{"compare", a, b},
                                                            {"compare", "--data", data, b},
                                                            {"save", a, saved},
                                                            {"info", a + "/x.txt"}};
    // 0 and 257 lie just outside the range of 1 to 256, and OFF shows that on and off are taken in
    // lower case only.
    const struct {
        const char* variable;
        const char* value;
        const char* takes;
    } refused[] = {
        {"QUORVANE_THREADS", "lots", "1 から 256 の整数"},
        {"QUORVANE_THREADS", "0", "1 から 256 の整数"},
        {"QUORVANE_THREADS", "257", "1 から 256 の整数"},
        {"QUORVANE_THREADS", "-4", "1 から 256 の整数"},
        {"QUORVANE_IO_URING", "yes", "on か off"},
        {"QUORVANE_IO_URING", "OFF", "on か off"},
    };
    for (const auto& c : refused) {
        for (const auto& command : commands) {
            ProgramOptions options;
            options.environment = {{c.variable, c.value}};
            const auto r = RunCli(command, options);
            EXPECT_EQ(r.exit, 2) << c.variable << "=" << c.value << " " << command[0];
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string("quorvane-cli: 環境変数 ") + c.variable + " の値 \"" +
                                 c.value + "\" は使えません (" + c.takes + ")\n");
        }
    }
    // save was among the commands run with each refused value, so a file here would mean that one
    // of them wrote before it looked at the environment.
    EXPECT_FALSE(std::filesystem::exists(test::FsPath(saved)));
    // The values they take, or none at all, give the same report.
    const std::pair<const char*, const char*> taken[] = {{"QUORVANE_THREADS", "1"},
                                                         {"QUORVANE_THREADS", "256"},
                                                         {"QUORVANE_THREADS", ""},
                                                         {"QUORVANE_IO_URING", "off"},
                                                         {"QUORVANE_IO_URING", "on"}};
    for (const auto& [variable, value] : taken) {
        ProgramOptions options;
        options.environment = {{variable, value}};
        const auto r = RunCli({"compare", a, b}, options);
        EXPECT_EQ(r.exit, 1) << variable << "=" << value << ": " << r.err;
        EXPECT_EQ(r.out,
                  "x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n"
                  "Aにだけ / Bにだけ\n0 / 0\n");
    }
}

#ifndef _WIN32  // POSIX only
TEST_F(CliExitStatus, RunningOutOfMemoryIsAClearErrorNotACrash) {
    // AddressSanitizer reserves far more address space for its shadow memory than the limit set
    // below allows.
    if (test::BuiltWithAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer cannot run under a cap on the address space";
    // One entry line of 300 MB has to be held whole; 200 MB of address space cannot.
    const std::string data = dir.make("huge.dat");
    {
        std::FILE* f = std::fopen(data.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("// quorvane data\r\n", f);
        // One MiB without a line break, so the 300 copies written below join into a single line of
        // 314,572,800 bytes.
        const std::string chunk(1 << 20, 'n');
        for (int i = 0; i < 300; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
        std::fputs("\r\nt\r\n1\r\n\r\n\r\n", f);
        std::fclose(f);
    }
    ProgramOptions options;
    // 200 shifted left by 20 is 209,715,200 bytes, less than the one line needs.
    options.memoryLimit = 200u << 20;
    const auto r = RunCli({"compare", "--data", data, b}, options);
    EXPECT_EQ(r.exit, 2);
    // The program has to end by itself with status 2. An uncaught std::bad_alloc would abort it,
    // and a signal would be reported here.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.err, "quorvane-cli: メモリが足りません\n");
}
#endif

}  // namespace
}  // namespace quorvane
