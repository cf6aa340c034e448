/*
 * Holds both kinds of comparison, two directories and records against a directory, to refusing the
 * same unusable environment values. Each case puts one value in the environment, runs each kind on
 * a fresh Comparison, then calls CheckedEnvironmentSettings directly; a SettingError must come out
 * of all three. Accepted values close the test with an ordinary summary.
 */
#include "core/checked_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/comparison.h"
#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

TEST(CheckedSettings, EveryComparisonRefusesAValueASettingDoesNotTake) {
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = dir.mkdir("b");
    // One byte against two makes a differing pair, so the run with accepted values has a 1 / 1 to
    // show.
    dir.writeDated("a/x.txt", "1");
    dir.writeDated("b/x.txt", "22");
    const EntryLines records = EntryLines::FromLines({"x.txt", "t", "1", "", ""});
    const struct {
        const char* variable;
        const char* value;
        const char* message;
    } cases[] = {
        {"QUORVANE_THREADS", "lots",
         "環境変数 QUORVANE_THREADS の値 \"lots\" は使えません (1 から 256 の整数)"},
        {"QUORVANE_THREADS", "0",
         "環境変数 QUORVANE_THREADS の値 \"0\" は使えません (1 から 256 の整数)"},
        {"QUORVANE_IO_URING", "no",
         "環境変数 QUORVANE_IO_URING の値 \"no\" は使えません (on か off)"},
    };
    for (const auto& c : cases) {
        const test::ScopedEnvironment setting(c.variable, c.value);
        const auto expectRefused = [&](const std::function<void(Comparison&)>& compare) {
            Comparison core;
            try {
                compare(core);
                ADD_FAILURE() << c.variable << "=" << c.value << " was taken";
            } catch (const SettingError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            // Checked outside the try block: the refusal has to come before the first report line,
            // not halfway through a report.
            EXPECT_TRUE(core.resultLines.empty());
        };
        expectRefused([&](Comparison& core) { core.compare(ComparedSides::Directories(a, b)); });
        expectRefused(
            [&](Comparison& core) { core.compare(ComparedSides::RecordsAgainst(records, b)); });
        EXPECT_THROW(CheckedEnvironmentSettings(), SettingError);
    }
    // Values it takes change nothing in the report.
    const test::ScopedEnvironment threads("QUORVANE_THREADS", "1");
    const test::ScopedEnvironment ioUring("QUORVANE_IO_URING", "off");
    Comparison core;
    core.compare(ComparedSides::Directories(a, b));
    EXPECT_EQ(core.resultLines.back(), "1 / 1");
}

}  // namespace
}  // namespace quorvane
