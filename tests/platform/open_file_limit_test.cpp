/*
 * Checks that the reported open-file limit follows the process's soft limit and that raising lifts
 * it to the hard one.
 */
#include "platform/open_file_limit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quorvane {
namespace {

TEST(OpenFileLimit, IsTheSoftLimitAndIsRaisedToTheHardOne) {
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max <= 100)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    struct rlimit lowered = saved;
    // The skip above leaves a hard limit over 100, so a raise must show.
    lowered.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    EXPECT_EQ(OpenFileLimit(), 100u);
    RaiseOpenFileLimit();
    struct rlimit raised {};
    getrlimit(RLIMIT_NOFILE, &raised);
    EXPECT_GT(raised.rlim_cur, 100u);
    EXPECT_TRUE(raised.rlim_cur == saved.rlim_max || saved.rlim_max == RLIM_INFINITY);
    EXPECT_EQ(OpenFileLimit(), raised.rlim_cur);
    // The limit belongs to the whole process, so later tests would inherit it.
    setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
}  // namespace quorvane
