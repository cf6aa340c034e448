#include "core/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

using Pipeline = OrderedPipeline<int, int>;

// Items whose examination waits, as on a share, are taken by more and more
// threads, up to the most, and their outcomes still come in order.
TEST(OrderedPipeline, ThreadsThatWaitAreJoinedByMoreUpToTheMostAndOutcomesStayInOrder) {
    std::vector<int> accepted;
    const std::atomic<bool> stop{false};
    PipelineShape shape;
    shape.threads = 8;
    shape.startThreads = 1;
    shape.chunkSize = 4;
    shape.chunksInFlight = 8;
    Pipeline pipeline(
        [](std::span<int> items, std::span<int> outcomes, FileBatch&, const auto&) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                std::this_thread::sleep_for(std::chrono::microseconds(400));
                outcomes[i] = items[i] * 2;
            }
        },
        [&](int&, int& outcome) { accepted.push_back(outcome); }, stop, shape);
    for (int i = 0; i < 600; ++i) pipeline.push(i);
    pipeline.drain();
    ASSERT_EQ(accepted.size(), 600u);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(accepted[static_cast<std::size_t>(i)], 2 * i);
    EXPECT_EQ(pipeline.threadsStarted(), 8u);
}

}  // namespace
}  // namespace quorvane
