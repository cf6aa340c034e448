#include "core/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/errors.h"

namespace quorvane {
namespace {

using Pipeline = OrderedPipeline<int, int>;

// Items whose examination waits, as on a share, are taken by more and more
// threads, up to the most, and their outcomes still come in order.
TEST(OrderedPipeline, ThreadsThatWaitAreJoinedByMoreUpToTheMostAndOutcomesStayInOrder) {
    std::vector<int> accepted;
    const std::stop_source stop;
    PipelineShape shape;
    shape.threads = 8;
    shape.startThreads = 1;
    shape.chunkSize = 4;
    shape.chunksInFlight = 8;
    Pipeline pipeline(
        [](std::span<int> items, std::span<int> outcomes, FileBatch&, const auto&) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                // A millisecond: Windows sleeps no shorter than its timer's step.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                outcomes[i] = items[i] * 2;
            }
        },
        [&](int&, int& outcome) { accepted.push_back(outcome); }, stop.get_token(), shape);
    for (int i = 0; i < 600; ++i) pipeline.push(i);
    pipeline.drain();
    ASSERT_EQ(accepted.size(), 600u);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(accepted[static_cast<std::size_t>(i)], 2 * i);
    EXPECT_EQ(pipeline.threadsStarted(), 8u);
}

// A stop asked while chunks are under way: push or drain throws, and no
// outcome is accepted after the request, though workers were examining.
TEST(OrderedPipeline, AStopAcceptsNothingAfterItAndThrowsFromPushOrDrain) {
    std::stop_source stop;
    PipelineShape shape;
    shape.threads = 4;
    shape.chunkSize = 8;
    std::size_t acceptedAfterStop = 0;
    std::size_t accepted = 0;
    Pipeline pipeline(
        [](std::span<int> items, std::span<int> outcomes, FileBatch&, const auto& stopping) {
            for (std::size_t i = 0; i < items.size() && !stopping(); ++i) outcomes[i] = items[i];
        },
        [&](int&, int&) {
            ++accepted;
            if (stop.stop_requested()) ++acceptedAfterStop;
            if (accepted == 100) stop.request_stop();
        },
        stop.get_token(), shape);
    EXPECT_THROW(
        {
            for (int i = 0; i < 100000; ++i) pipeline.push(i);
            pipeline.drain();
        },
        ComparisonStopped);
    EXPECT_EQ(accepted, 100u);
    EXPECT_EQ(acceptedAfterStop, 0u);
}

// Threads are added only after a chunk kept its thread waiting, as many again
// as run, up to the most, and never once the system refused one.
// A pipeline ends while its workers wait for chunks, or take the last ones,
// or an accept has thrown: every worker leaves and is joined, every time.
// Each round is a fresh race between the end and the workers' waits, which
// once hung a worker for good on Windows.
TEST(OrderedPipeline, EveryWorkerLeavesWhenThePipelineEnds) {
    PipelineShape shape;
    shape.threads = 4;
    shape.startThreads = 4;
    shape.chunkSize = 2;
    for (int round = 0; round < 300; ++round) {
        const std::stop_source stop;
        int accepted = 0;
        const bool throwing = round % 2 == 1;
        try {
            Pipeline pipeline(
                [](std::span<int> items, std::span<int> outcomes, FileBatch&, const auto&) {
                    for (std::size_t i = 0; i < items.size(); ++i) outcomes[i] = items[i];
                },
                [&](int&, int&) {
                    if (throwing && ++accepted == 3) throw ConversionError("x");
                },
                stop.get_token(), shape);
            for (int i = 0; i < 2 * round % 40 + 4; ++i) pipeline.push(i);
            pipeline.drain();
            EXPECT_FALSE(throwing) << round;
        } catch (const ConversionError&) {
            EXPECT_TRUE(throwing) << round;
        }
    }
}

// Where the shape says so (QUORVANE_IO_URING=off), every batch, a worker's
// or the pushing thread's, opens its files one by one.
TEST(OrderedPipeline, BatchesSendTheirRequestsTogetherOnlyWhereTheShapeLetsThem) {
    const bool systemHasRing = FileBatch(FileBatch::Way::Together).together();
    for (const bool together : {false, true}) {
        for (const int items : {3, 200}) {  // on the pushing thread alone, and on workers
            PipelineShape shape;
            shape.threads = 2;
            shape.chunkSize = 8;
            shape.filesTogether = together;
            std::atomic<int> batches{0}, togetherBatches{0};
            const std::stop_source stop;
            Pipeline pipeline(
                [&](std::span<int> in, std::span<int> out, FileBatch& batch, const auto&) {
                    ++batches;
                    if (batch.together()) ++togetherBatches;
                    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[i];
                },
                [](int&, int&) {}, stop.get_token(), shape);
            for (int i = 0; i < items; ++i) pipeline.push(i);
            pipeline.drain();
            ASSERT_GT(batches.load(), 0);
            EXPECT_EQ(togetherBatches.load(), together && systemHasRing ? batches.load() : 0)
                << together << " " << items;
        }
    }
}

TEST(ThreadGrowth, DoublesAfterAWaitUpToTheMost) {
    ThreadGrowth growth(6, 2);
    EXPECT_EQ(growth.first(), 2u);
    EXPECT_EQ(growth.more(2), 0u);  // nothing waited
    ThreadGrowth::Stopwatch stopwatch(growth);
    const auto waitedChunk = [&] {
        stopwatch.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stopwatch.stop(1);
    };
    waitedChunk();
    EXPECT_EQ(growth.more(2), 2u);
    EXPECT_EQ(growth.more(4), 0u);  // the wait was answered
    waitedChunk();
    EXPECT_EQ(growth.more(4), 2u);
    waitedChunk();
    EXPECT_EQ(growth.more(6), 0u);
    growth.refused();
    waitedChunk();
    EXPECT_EQ(growth.more(2), 0u);
    EXPECT_EQ(ThreadGrowth(4, 8).first(), 4u);
}

}  // namespace
}  // namespace quorvane
