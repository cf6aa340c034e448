// The Windows build of the command-line tool names itself: its version
// resource carries the project's version, read by our own version reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace quorvane {
namespace {

TEST(CliVersionResource, InfoOnTheToolItselfShowsTheProjectsVersion) {
    const test::ProgramResult r = test::RunCli({"info", QUORVANE_CLI});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string version = QUORVANE_PROJECT_VERSION;
    const std::vector<std::string> lines{
        "正式ﾌｧｲﾙ名:\tquorvane-cli.exe\n", "製品名:\t\tquorvane\n",
        "内部名:\t\tquorvane-cli\n",       "製品ﾊﾞｰｼﾞｮﾝ:\t" + version + "\n",
        "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t" + version + "\n", "説明:\t\tquorvane ディレクトリ比較 (コマンドライン)\n"};
    for (const std::string& line : lines)
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " not in\n" << r.out;
}

}  // namespace
}  // namespace quorvane
