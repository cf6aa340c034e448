/*
 * Checks how the two environment variables become settings and how bad values are refused.
 * ReadEnvironmentSettings does not throw: it keeps the default for a bad value and describes it in
 * `invalid`. CheckedEnvironmentSettings and Comparison::compare turn such a value into a
 * SettingError. The tests set the variables through scoped objects, so each case holds only within
 * its own block.
 */
#include "core/environment_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/comparison.h"
#include "core/errors.h"
#include "recording_sink.h"
#include "test_support.h"

namespace quorvane {
namespace {

// The defaults are 0 threads and files together. A bad value falls back to its own default without
// disturbing the other variable: "four" with "off" gives 0 and false, and "2" with "off " gives 2
// and true. Numbers are read as decimal, so "016" is 16 and not octal 14. Spaces, signs, trailing
// letters and other letter case are refused.
TEST(EnvironmentSettings, TakesOnlyTheValuesEachVariableTakes) {
    const struct {
        const char* threads;
        const char* ioUring;
        unsigned expectedThreads;
        bool expectedTogether;
        const char* invalidVariable;  // "" when every value is taken
    } cases[] = {
        {"", "", 0, true, ""},  // set to nothing: not set
        {"1", "off", 1, false, ""},
        {"256", "on", 256, true, ""},
        {"016", "", 16, true, ""},
        {"0", "", 0, true, "QUORVANE_THREADS"},
        {"257", "", 0, true, "QUORVANE_THREADS"},
        {"99999999999999999999", "", 0, true, "QUORVANE_THREADS"},
        {"-1", "", 0, true, "QUORVANE_THREADS"},
        {"4x", "", 0, true, "QUORVANE_THREADS"},
        {" 4", "", 0, true, "QUORVANE_THREADS"},
        {"four", "off", 0, false, "QUORVANE_THREADS"},  // the other one still counts
        {"", "OFF", 0, true, "QUORVANE_IO_URING"},
        {"", "0", 0, true, "QUORVANE_IO_URING"},
        {"", "no", 0, true, "QUORVANE_IO_URING"},
        {"2", "off ", 2, true, "QUORVANE_IO_URING"},
    };
    for (const auto& c : cases) {
        // Both variables are set in each case, so values from the environment the tests run in
        // cannot leak into the result.
        const test::ScopedEnvironment threads("QUORVANE_THREADS", c.threads);
        const test::ScopedEnvironment ioUring("QUORVANE_IO_URING", c.ioUring);
        const EnvironmentSettings settings = ReadEnvironmentSettings();
        const std::string which = std::string(c.threads) + " / " + c.ioUring;
        EXPECT_EQ(settings.threads, c.expectedThreads) << which;
        EXPECT_EQ(settings.filesTogether, c.expectedTogether) << which;
        if (*c.invalidVariable == '\0') {
            EXPECT_FALSE(settings.invalid) << which;
            continue;
        }
        // Must be an ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(settings.invalid) << which;
        EXPECT_EQ(settings.invalid->variable, c.invalidVariable);
        // The value is reported exactly as it was set, surrounding spaces included.
        EXPECT_EQ(settings.invalid->value,
                  settings.invalid->variable == "QUORVANE_THREADS" ? c.threads : c.ioUring);
    }
}

TEST(EnvironmentSettings, EveryComparisonRefusesAValueASettingDoesNotTake) {
    test::TempDir dir;
    const std::string a = dir.mkdir("a"), b = dir.mkdir("b");
    dir.writeDated("a/x.txt", "1");
    dir.writeDated("b/x.txt", "22");
    // The time "t" is no real time, which does not matter here: the setting is refused before
    // anything is reported.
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
        // Runs one kind of comparison with a fresh core and sink. The exception must carry the
        // full message, and the sink must have received nothing, so the check has to come before
        // the first report.
        const auto expectRefused = [&](const std::function<void(Comparison&)>& compare) {
            Comparison core;
            test::RecordingSink found;
            core.setSink(&found);
            try {
                compare(core);
                ADD_FAILURE() << c.variable << "=" << c.value << " was taken";
            } catch (const SettingError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_TRUE(found.empty());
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
    test::RecordingSink found;
    core.setSink(&found);
    core.compare(ComparedSides::Directories(a, b));
    ASSERT_TRUE(found.summaryFound);
    EXPECT_EQ(found.summaryFound->diffCount, 1);
    EXPECT_EQ(found.summaryFound->sameNameCount, 1);
}

}  // namespace
}  // namespace quorvane
