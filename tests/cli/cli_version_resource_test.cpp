// The Windows programs name themselves: the version resource of each carries
// the project's version, as our own version reader and the command line's
// info read it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace quorvane {
namespace {

// Has the info command read one program's version resource per parameter and looks for six
// labelled lines in what it prints. Four are built from the parameter or a fixed product name, and
// two carry the version macro, so one release number must show up as both product and file
// version.
struct Program {
    const char* path;
    const char* fileName;
    const char* internalName;
    const char* description;
};

class VersionResourceTest : public ::testing::TestWithParam<Program> {};

TEST_P(VersionResourceTest, InfoShowsTheProjectsVersionAndTheProgramsNames) {
    const Program& program = GetParam();
    const test::ProgramResult r = test::RunCli({"info", program.path});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string version = QUORVANE_PROJECT_VERSION;
    // Each expected line ends in its newline, so a value can't pass as the start of a longer one:
    // "quorvane" and a newline isn't found where the internal name is "quorvane-cli". The order of
    // the lines isn't checked.
    const std::vector<std::string> lines{std::string("正式ﾌｧｲﾙ名:\t") + program.fileName + "\n",
                                         "製品名:\t\tquorvane\n",
                                         std::string("内部名:\t\t") + program.internalName + "\n",
                                         "製品ﾊﾞｰｼﾞｮﾝ:\t" + version + "\n",
                                         "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t" + version + "\n",
                                         std::string("説明:\t\t") + program.description + "\n"};
    for (const std::string& line : lines)
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " not in\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResourceTest,
                         ::testing::Values(Program{QUORVANE_CLI, "quorvane-cli.exe", "quorvane-cli",
                                                   "quorvane ディレクトリ比較 (コマンドライン)"},
                                           Program{QUORVANE_PROGRAM, "quorvane.exe", "quorvane",
                                                   "quorvane ディレクトリ比較"}),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a parameter's name, so
                             // "quorvane-cli" can't serve as one.
                             return std::string(info.param.internalName) == "quorvane" ? "window"
                                                                                       : "cli";
                         });

}  // namespace
}  // namespace quorvane
