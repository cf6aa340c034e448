// How a comparison spends the descriptors the system grants: fewer files at
// once first, then fewer threads, and nothing taken away under a generous
// limit. (What it really holds is measured in the tests of every way.)

#include "core/descriptor_budget.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DescriptorBudget, NeverMoreThreadsThanWantedNorMoreFilesAtOnceThanAChunkHolds) {
    for (std::uint64_t limit : {256, 512, 1024, 4096, 65536}) {
        for (unsigned wanted : {1u, 2u, 16u, 64u, 256u}) {
            const DescriptorBudget budget = PlanDescriptors(limit, wanted, 64);
            EXPECT_GE(budget.threads, 1u);
            EXPECT_LE(budget.threads, wanted) << limit;
            EXPECT_GE(budget.filesAtOnce, 1u);
            EXPECT_LE(budget.filesAtOnce, 64u) << limit;
            EXPECT_LT(budget.heldFolders, limit / 2) << limit;
        }
    }
}

TEST(DescriptorBudget, AtTheCommonLimitManyThreadsStayAndHoldFewerFilesEach) {
    const DescriptorBudget sixteen = PlanDescriptors(1024, 16, 64);
    EXPECT_EQ(sixteen.threads, 16u);
    EXPECT_LT(sixteen.filesAtOnce, 64u);
    const DescriptorBudget many = PlanDescriptors(1024, 256, 64);
    EXPECT_GT(many.threads, 8u);
    EXPECT_LT(many.threads, 256u);
}

TEST(DescriptorBudget, AGenerousLimitTakesAwayNothing) {
    for (std::uint64_t limit : {std::uint64_t{1} << 20, UINT64_MAX}) {
        const DescriptorBudget budget = PlanDescriptors(limit, 256, 64);
        EXPECT_EQ(budget.threads, 256u);
        EXPECT_EQ(budget.filesAtOnce, 64u);
        EXPECT_GE(budget.heldFolders, 1000u);
    }
}

TEST(DescriptorBudget, ALimitTooSmallForThreadsLeavesOneThreadAndOneItemAtATime) {
    for (std::uint64_t limit : {0, 6, 64, 100}) {
        const DescriptorBudget budget = PlanDescriptors(limit, 16, 64);
        EXPECT_EQ(budget.threads, 1u) << limit;
        EXPECT_EQ(budget.filesAtOnce, 1u) << limit;
        EXPECT_GE(budget.heldFolders, 1u) << limit;
    }
}

}  // namespace
}  // namespace quorvane
