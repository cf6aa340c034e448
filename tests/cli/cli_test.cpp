// The command-line tool, run as a user runs it.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_folders.h"
#include "cli_runner.h"
#include "platform/paths.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Result = test::ProgramResult;
using test::RunCli;

class Cli : public test::CliFolders {};

TEST_F(Cli, CompareExitsZeroWhenNothingDiffers) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "1");
    const Result r = RunCli({"compare", a, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n0 / 1\nAにだけ / Bにだけ\n0 / 0\n");
    EXPECT_EQ(r.err, "");
}

// -o FILE writes the report there alone: cron mails and CI logs do not carry it twice.
TEST_F(Cli, CompareExitsOneAndWritesTheReportWithCrLfToTheFileOnly) {
    Put("a/x.txt", "1");
    Put("b/x.txt", "1", 10);
    const std::string report = dir.path() + "/report.txt";
    Result r = RunCli({"compare", "--same-names-only", a, b, "-o", report});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadFile(report),
              "x.txt\r\ntime a: 2002/01/29 09:05:08\r\n     b: 2002/01/29 10:05:08\r\n\r\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\r\n1 / 1\r\n");
    for (const char* format : {"json", "csv"}) {
        const std::string saved = dir.path() + "/report." + format;
        r = RunCli({"compare", "--format", format, "-o" + saved, a, b});
        EXPECT_EQ(r.exit, 1) << format;
        EXPECT_EQ(r.out, "") << format;
        EXPECT_EQ(test::ReadFile(saved), RunCli({"compare", "--format", format, a, b}).out);
    }
    // "-o -" is standard output, in the saved form.
    r = RunCli({"compare", "--same-names-only", a, b, "-o", "-"});
    EXPECT_EQ(r.out, test::ReadFile(report));
}

// Windows PowerShell 5.1 on Japanese Windows reads a program's output as code
// page 932: the text report can be written so, to standard output and to -o;
// JSON and CSV stay UTF-8.
TEST_F(Cli, WritesTheTextReportInCodePage932WhenAsked) {
    Put("a/設定.txt", "1");
    Put("b/設定.txt", "22");
    const std::string report =
        "\x90\xDD\x92\xE8.txt\nsize a: 1\n     b: 2\n\n"
        "\x8D\xB7\x88\xD9\xCC\xA7\xB2\xD9\x90\x94 / \x93\xAF\x96\xBC\xCC\xA7\xB2\xD9\x90\x94\n1 / "
        "1\nA\x82\xC9\x82\xBE\x82\xAF / B\x82\xC9\x82\xBE\x82\xAF\n0 / 0\n";
    Result r = RunCli({"compare", "--encoding", "cp932", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, report);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(RunCli({"compare", "--encoding=utf-8", a, b}).out, RunCli({"compare", a, b}).out);

    const std::string saved = dir.path() + "/report.txt";
    r = RunCli({"compare", "--encoding", "cp932", "-o", saved, a, b});
    EXPECT_EQ(r.exit, 1);
    std::string crLf;
    for (const char c : report) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(test::ReadFile(saved), crLf);
    EXPECT_EQ(RunCli({"compare", "--encoding", "cp932", "-o", "-", a, b}).out, crLf);

    for (const char* format : {"json", "csv"}) {
        r = RunCli({"compare", "--encoding", "cp932", "--format", format, a, b});
        EXPECT_EQ(r.out, RunCli({"compare", "--format", format, a, b}).out) << format;
        EXPECT_NE(r.out.find("設定.txt"), std::string::npos) << format;
    }

    r = RunCli({"info", "--encoding", "cp932", a + "/設定.txt"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out.rfind("\xCC\xA7\xB2\xD9\x96\xBC:\t\x90\xDD\x92\xE8.txt\n", 0), 0u) << r.out;

    // A character the code page does not hold is a "?", and the run says so.
    Put("a/x😀.txt", "1");
    Put("b/x😀.txt", "22");
    r = RunCli({"compare", "--encoding", "cp932", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("x?.txt\nsize a: 1\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "quorvane-cli: cp932 にない文字を ? で書きました\n");
}

TEST_F(Cli, ADirectoryThatCannotBeListedIsAnError) {
    const std::string missing = dir.path() + "/missing";
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"compare", missing, b},
                                               {"compare", a, missing},
                                               {"save", missing, dir.path() + "/x.dat"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quorvane-cli: ディレクトリ " + missing +
                             " は開けません: " + test::Reason(test::Failure::NoSuchFile) + "\n");
    }
}

TEST_F(Cli, AStoppedComparisonPrintsItsLinesExitsTwoAndWritesNoReport) {
    Put("a/1.txt", "1");
    Put("b/1.txt", "22");
    const std::string old = Put("a/2.txt", "1");
    Put("b/2.txt", "1");
    {
        test::ScopedTimeZone tz("JST-9");
        test::SetLocalLastWrite(old, 1979, 1, 1, 0, 0, 0);
    }
    const std::string report = dir.write("report.txt", "previous report");
    Result r = RunCli({"compare", a, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "1.txt\nsize a: 1\n     b: 2\n\n");
    // Asked for a file, the lines found so far go nowhere: the message tells of the stop.
    r = RunCli({"compare", a, b, "-o", report});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    // The file is named as the program joins its folder and its name.
    EXPECT_EQ(r.err, "quorvane-cli: " + a + kPathSeparator +
                         "2.txt: 日付に変換できない値が渡されました\n");
    EXPECT_EQ(test::ReadFile(report), "previous report");
}

TEST_F(Cli, SaveThenCompareTheDataFile) {
    Put("a/x.txt", "1");
    Put("a/y.txt", "1");
    Put("b/x.txt", "1");
    Put("b/y.txt", "22");
    const std::string data = dir.path() + "/a.dat";
    EXPECT_EQ(RunCli({"save", a, data}).exit, 0);
    Result r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "y.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 2\n"
              "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");

    // A record of some files: the others of B are B's alone, unless same names only are asked.
    EXPECT_EQ(RunCli({"save", a, data, "x.txt"}).exit, 0);
    r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "Bにだけあるﾌｧｲﾙ\ny.txt\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 1\n"
              "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 1\n");
    r = RunCli({"compare", "--same-names-only", "--data", data, b});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 1\n");
}

TEST_F(Cli, ANameThatCannotBeSavedIsNamedWithTheReason) {
    Put("a/x.txt", "1");
    Put("a/sub/y.txt", "1");
    const std::string data = dir.path() + "/n.dat";
    const struct {
        std::vector<std::string> options;
        std::string name;
        std::string reason;
    } cases[] = {
        {{}, "nope", test::Reason(test::Failure::NoSuchFile)},
        {{}, "sub", "Is a directory"},
        {{}, "sub/y.txt", "サブディレクトリのファイルは -r を付けて保存します"},
        {{"-r"}, "sub/nope", test::Reason(test::Failure::NoSuchFile)},
        {{"-r"}, "./x.txt", "ディレクトリの一覧にこの名前はありません"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"save"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {a, data, "x.txt", c.name});
        const Result r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << c.name;
        EXPECT_EQ(r.err, "quorvane-cli: ファイル " + a + kPathSeparator + c.name +
                             " は開けません: " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(test::FsPath(data))) << c.name;
    }
    EXPECT_EQ(RunCli({"save", "-r", a, data, "x.txt", "sub/y.txt"}).exit, 0);
}

TEST_F(Cli, DataFileErrorsAreReported) {
    const std::string wrong = dir.write("wrong.dat", "// something else\r\n");
    Result r = RunCli({"compare", "--data", wrong, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + wrong + ": quorvaneのﾃﾞｰﾀﾌｧｲﾙでない\n");

    const std::string missing = dir.path() + "/missing.dat";
    r = RunCli({"compare", "--data", missing, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + missing +
                         " は開けません: " + test::Reason(test::Failure::NoSuchFile) + "\n");

    const std::string six =
        dir.write("six.dat", "// quorvane data\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    r = RunCli({"compare", "--data", six, b});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + six +
                         ": リストのインデックスが範囲を超えています (6): "
                         "最後のファイルの記録が途中で切れています\n");
}

TEST_F(Cli, ADataFileWithoutItsHeaderLineIsNoDataFile) {
    Put("b/x.txt", "1");
    // A file cut to nothing, or zeroed, by a crash.
    for (const std::string& bytes : {std::string(), std::string(4096, '\0')}) {
        const std::string data = dir.write("cut.dat", bytes);
        const Result r = RunCli({"compare", "--data", data, b});
        EXPECT_EQ(r.exit, 2) << bytes.size();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quorvane-cli: " + data + ": quorvaneのﾃﾞｰﾀﾌｧｲﾙでない\n");
    }
    // The header alone records no file: B's are B's alone.
    const std::string none = dir.write("none.dat", "// quorvane data\r\n");
    Result r = RunCli({"compare", "--data", none, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "Bにだけあるﾌｧｲﾙ\nx.txt\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\n"
              "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 1\n");
    r = RunCli({"compare", "--same-names-only", "--data", none, b});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\n");
    EXPECT_EQ(r.err, "");  // no file recorded: none missing in B
}

TEST_F(Cli, ADataFileWrittenOnJapaneseWindowsFindsItsFiles) {
    // cp932.dat records ﾃｽﾄ.TXT of 3 bytes and 設定.ini of 5, in code page 932.
    Put("b/ﾃｽﾄ.TXT", "abc");
    Put("b/設定.ini", "1234");
    const Result r = RunCli({"compare", "-u", "--data", test::Fixture("datafile/cp932.dat"), b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "設定.ini\nsize a: 5\n     b: 4\n\n差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 2\n"
              "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
}

#ifndef _WIN32
// Linux records a name's bytes as they stand. Names that are not UTF-8 (what
// unzip leaves for a name from a Western Windows zip, a Latin-1 name) beside
// UTF-8 ones make a data file that reads as code page 932 too: each record
// still finds the file it was written for, and one that B lacks is listed by
// the name it was written with.
TEST_F(Cli, ADataFileOfNamesThatAreNotUtf8ReadsBackAsWritten) {
    const std::string names[] = {"\232bersicht.pdf", "M\334LLER.DLL", "アイコン.ico", "plain.txt"};
    for (const std::string& name : names) Put("a/" + name, "1");
    const std::string data = dir.path() + "/a.dat";
    Result r = RunCli({"save", a, data});
    ASSERT_EQ(r.exit, 0) << r.err;
    r = RunCli({"compare", "-u", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 4\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");

    Put("b/" + names[0], "1");
    Put("b/" + names[1], "22");
    Put("b/" + names[3], "1");
    r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out,
              "M\334LLER.DLL\nsize a: 1\n     b: 2\n\n"
              "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\nアイコン.ico\n\n"
              "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 3\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n1 / 0\n");
}
#endif

TEST_F(Cli, VersionValuesThatDifferOnlyInAUnitWithoutItsPartnerDiffer) {
    // Product versions "6.0" and the unit D800 or DC00 alone; the company
    // holds DBFF alone in both.
    dir.copyDated("pe/unpaired_d800.dll", "a/app.dll", 9);
    dir.copyDated("pe/unpaired_dc00.dll", "b/app.dll", 9);
    const std::string block =
        "app.dll\nUNPAIRED.DLL\nUnpaired \uFFFD Co.\nprod a: 6.0\uFFFD\n ver b: 6.0\uFFFD\n\n";
    Result r = RunCli({"compare", "--same-names-only", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, block + "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n");

    // JSON gives the values' bytes whole.
    r = RunCli({"compare", "--format", "json", a, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    const auto difference = nlohmann::json::parse(r.out)["differences"][0];
    EXPECT_EQ(difference["a"]["product_version"], (nlohmann::json{{"base64", "Ni4w7aCA"}}));
    EXPECT_EQ(difference["b"]["product_version"], (nlohmann::json{{"base64", "Ni4w7bCA"}}));
    EXPECT_EQ(difference["differing"], (nlohmann::json{"product_version"}));

    // A data file keeps them too: it finds its own directory unchanged and B's file changed.
    const std::string data = dir.path() + "/a.dat";
    ASSERT_EQ(RunCli({"save", a, data}).exit, 0);
    r = RunCli({"compare", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.out;
    r = RunCli({"compare", "--same-names-only", "--data", data, b});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_EQ(r.out, block + "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n1 / 1\n");

    r = RunCli({"info", b + "/app.dll"});
    EXPECT_NE(r.out.find("\n会社名:\t\tUnpaired \uFFFD Co.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n製品ﾊﾞｰｼﾞｮﾝ:\t6.0\uFFFD\n"), std::string::npos) << r.out;
}

TEST_F(Cli, SaveThatCannotWriteSaysSo) {
    Put("a/x.txt", "1");
    const std::string target = dir.path() + "/missing/a.dat";
    const Result r = RunCli({"save", a, target});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: " + target +
                         ": cannot save!: " + test::Reason(test::Failure::NoSuchFolder) + "\n");
}

TEST_F(Cli, InfoShowsTheFileInformation) {
    const std::string dll = test::CopyFixture("pe/fallback.dll", dir.path() + "/fallback.dll");
    {
        test::ScopedTimeZone tz("JST-9");
        test::SetLocalLastWrite(dll, 2002, 1, 29, 9, 5, 8);
    }
    Result r = RunCli({"info", dll});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out,
              "ﾌｧｲﾙ名:\tfallback.dll\n正式ﾌｧｲﾙ名:\tFALLBACK.DLL\n製品名:\t\t\n内部名:\t\t\n会社名:"
              "\t\tFallback Co.\n"
              "著作権:\t\t\n製品ﾊﾞｰｼﾞｮﾝ:\t2.0\nﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t2.0.1\n説明:\t\t\nｺﾒﾝﾄ:\t\t\n\n"
              "日付:\t\t2002/01/29 09:05:08\nﾌｧｲﾙｻｲｽﾞ:\t4608 bytes\n");
    r = RunCli({"info", dll, "--first"});
    EXPECT_NE(r.out.find("製品ﾊﾞｰｼﾞｮﾝ:\t\n"), std::string::npos);
    r = RunCli({"info", dir.path() + "/missing.dll"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + dir.path() + "/missing.dll は開けません: " +
                         test::Reason(test::Failure::NoSuchFile) + "\n");
    r = RunCli({"info", a});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + a + " は開けません: Is a directory\n");
#ifndef _WIN32
    // A file that cannot be read is shown all the same, its size -1, and told of.
    chmod(dll.c_str(), 0);
    test::OpenForEveryone(dir);
    test::ProgramOptions nobody;
    nobody.withoutRoot = true;
    r = RunCli({"info", dll}, nobody);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, "quorvane-cli: ファイル " + dll + " は開けません: Permission denied\n");
    EXPECT_TRUE(r.out.ends_with("\nﾌｧｲﾙｻｲｽﾞ:\t-1 bytes\n")) << r.out;
    // In JSON, the size is shown as -1 and, as a number, null; the time is still read.
    r = RunCli({"info", "--format", "json", dll}, nobody);
    EXPECT_EQ(r.exit, 2);
    const auto unreadable = nlohmann::json::parse(r.out).at(0);
    EXPECT_EQ(unreadable["size"], "-1");
    EXPECT_EQ(unreadable["size_bytes"], nullptr);
    EXPECT_EQ(unreadable["time_iso8601"], "2002-01-29T09:05:08+09:00");
#endif
}

TEST_F(Cli, NoVersionValueReachesTheTerminalWithControlCharacters) {
    test::CopyFixture("pe/first.dll", a + "/x.dll");
    test::CopyFixture("pe/forged.dll", b + "/x.dll");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"compare", a, b}, {"info", b + "/x.dll"}, {"info", b + "/x.dll", "--first"}}) {
        const Result r = RunCli(args);
        EXPECT_LE(r.exit, 1);
        for (char c : r.out) {
            const auto byte = static_cast<unsigned char>(c);
            // Only the line feeds that end lines, and the information's tabs.
            EXPECT_TRUE(byte >= 0x20 ? byte != 0x7F
                                     : (c == '\n' || (c == '\t' && args[0] == "info")))
                << static_cast<int>(byte) << " in " << r.out;
        }
    }
    const Result r = RunCli({"compare", "--same-names-only", a, b});
    EXPECT_TRUE(r.out.ends_with("\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\n")) << r.out;
    EXPECT_NE(r.out.find("\nFORGED.DLL    差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数  0 / 1\n"), std::string::npos);
}

#ifndef _WIN32  // POSIX only
TEST_F(Cli, NamesWithC1ControlCharactersAndEmptyRecordNamesAreShownPlainly) {
    // U+009B, and the byte 0x9B on its own: both start a terminal's command.
    for (const char* name : {"c1\xc2\x9b[2J.txt", "raw\x9b[2J.txt"}) {
        Put(std::string("a/") + name, "1");
        Put(std::string("b/") + name, "22");
    }
    Result r = RunCli({"compare", "--same-names-only", a, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out,
              "c1 [2J.txt\nsize a: 1\n     b: 2\n\nraw [2J.txt\nsize a: 1\n     b: 2\n\n"
              "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n2 / 2\n");

    // A record without a name is a line of its own, not the end of its section.
    const std::string data = dir.write(
        "e.dat", "// quorvane data\r\n\r\nt\r\n1\r\n\r\n\r\ngone.txt\r\nt\r\n1\r\n\r\n\r\n");
    r = RunCli({"compare", "--data", data, b});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(
        r.out,
        "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ\n\"\"\ngone.txt\n\nBにだけあるﾌｧｲﾙ\nc1 [2J.txt\nraw [2J.txt\n\n"
        "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 0\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n2 / 2\n");
}
#endif

// A mistake is told in one line, with a hint where to read more, as GNU tools do.
TEST_F(Cli, UsageMistakesExitTwoWithOneLineAndAHint) {
    const std::string report = dir.path() + "/report.txt", other = dir.path() + "/other.txt";
    const std::pair<std::vector<std::string>, const char*> mistakes[] = {
        {{}, "コマンドがありません"},
        {{"compare", a}, "引数の数が違います"},
        {{"compare", a, b, "c"}, "引数の数が違います"},
        {{"frobnicate"}, "不明なコマンド: frobnicate"},
        {{"-x"}, "不明なオプション: -x"},
        {{"compare", "-urx", a, b}, "不明なオプション: -x"},
        {{"compare", a, b, "--bogus"}, "不明なオプション: --bogus"},
        {{"compare", a, b, "-o"}, "-o には値が必要です"},
        {{"save", a, "x.dat", "-o", "r.txt"}, "-o は save では使えません"},
        {{"info"}, "引数の数が違います"},
        // An option with a value, given twice, is no choice between the two.
        {{"compare", a, b, "-o", report, "-o", other}, "-o は一度しか指定できません"},
        {{"compare", a, b, "-o", report, "--output=" + other}, "--output は一度しか指定できません"},
        {{"compare", "--format", "json", a, b, "--format", "json"},
         "--format は一度しか指定できません"},
        {{"compare", "--facts", "time", "--facts=size", a, b}, "--facts は一度しか指定できません"},
        {{"compare", "--data", report, "--data", other, b}, "--data は一度しか指定できません"},
        {{"info", "--format=json", "--format=text", a}, "--format は一度しか指定できません"},
        // The old flag, now the default, asks for the opposite of this one.
        {{"compare", "-u", "--same-names-only", a, b},
         "-u と --same-names-only は一緒に使えません"},
        // A pattern written wrong would leave out nothing, or everything, unseen.
        {{"compare", "--exclude", "*.[ch", a, b},
         "パターン *.[ch は使えません: [ (3 文字目) に対応する ] がありません"},
        {{"save", "--include=log\\", a, report},
         "パターン log\\ は使えません: 最後の \\ の後に文字がありません"},
        {{"info", "--exclude", "x", a}, "--exclude は info では使えません"}};
    for (const auto& [args, message] : mistakes) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  std::string("quorvane-cli: ") + message + "\n詳しくは quorvane-cli --help\n");
    }
    EXPECT_FALSE(std::filesystem::exists(test::FsPath(report)));
    EXPECT_FALSE(std::filesystem::exists(test::FsPath(other)));
    // A flag given twice asks for the same thing.
    EXPECT_EQ(RunCli({"compare", "-q", "-u", "--quiet", "-u", a, b}).exit, 0);
    Result r = RunCli({"--help"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_NE(r.out.find("--data FILE DIR_B"), std::string::npos);
#ifdef _WIN32
    EXPECT_NE(r.out.find("README.txt"), std::string::npos);
#else
    EXPECT_NE(r.out.find("man quorvane-cli"), std::string::npos);
#endif
    r = RunCli({"--version"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out.rfind("quorvane-cli ", 0), 0u);
    // After a command as before it, whatever else the command line holds.
    for (const char* command : {"compare", "save", "info"}) {
        const Result after = RunCli({command, "--version"});
        EXPECT_EQ(after.exit, 0) << command;
        EXPECT_EQ(after.out, r.out) << command;
        EXPECT_EQ(after.err, "") << command;
    }
}

}  // namespace
}  // namespace quorvane
