/*
 * Runs ReadEnvironmentSettings over a table of values for two variables and checks the settings
 * and the reported invalid variable. A refused value leaves its own setting at the default, 0
 * threads or files together, and does not affect the other variable.
 */
#include "platform/environment_settings.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorvane {
namespace {

// Thread counts run from 1 to 256 in plain decimal digits: "016" is 16, not octal 14, while a
// sign, a space or a trailing letter is refused. The twenty-digit number would overflow 64 bits
// and must not wrap into the range. The on and off words are matched exactly, so "OFF" and "off "
// are both refused.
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
        // Both variables are set anew for each row, so no row sees the values of the one before.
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
        ASSERT_TRUE(settings.invalid) << which;
        EXPECT_EQ(settings.invalid->variable, c.invalidVariable);
        // The value is reported just as it was set, so "off " keeps its trailing space.
        EXPECT_EQ(settings.invalid->value,
                  settings.invalid->variable == "QUORVANE_THREADS" ? c.threads : c.ioUring);
    }
}

}  // namespace
}  // namespace quorvane
