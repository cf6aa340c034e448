#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "platform/file_batch.h"
#include "platform/thread_time.h"

namespace quorvane {

// How an ordered pipeline works: its threads, the items examined together,
// and how many chunks may be under way before the oldest is waited for.
struct PipelineShape {
    unsigned threads = 1;  // the most
    std::size_t chunkSize = 64;
    std::size_t chunksInFlight = 16;
    unsigned startThreads = 2;  // more join while the files keep them waiting
};

// Examines items on a few threads, a chunk of consecutive items at a time, and
// hands their outcomes on in the order the items came, on the thread that
// pushes them. It starts with a few threads and doubles them, up to the most,
// each time a chunk spent much more time waiting than working: a cold disk or
// a share answers one thread's requests a round at a time, while on a warm
// cache more threads than cores only take turns. A job too small to fill a
// chunk is examined on that thread alone. With one thread, every item is
// examined there as it comes: the straightforward order of work, which the
// parallel one must match.
template <class Item, class Outcome>
class OrderedPipeline {
  public:
    using Shape = PipelineShape;
    // A few microseconds an item are the turns taken with other threads; a
    // tenth of a millisecond is a disk or a share.
    static constexpr std::chrono::microseconds kWaitThatCallsForMoreThreads{100};
    // Fills outcomes[i] for items[i], on a worker thread with that thread's
    // batch; stops early (leaving the rest unexamined) once stopping() holds.
    using Examine = std::function<void(std::span<Item> items, std::span<Outcome> outcomes,
                                       FileBatch& batch, const std::function<bool()>& stopping)>;
    // Takes one outcome, in order; may throw, which ends the pipeline.
    using Accept = std::function<void(Item& item, Outcome& outcome)>;

    // stop is the caller's request to stop: no outcome after it is accepted,
    // and push or drain throw ComparisonStopped.
    OrderedPipeline(Examine examine, Accept accept, const std::atomic<bool>& stop, Shape shape)
        : examine_(std::move(examine)), accept_(std::move(accept)), stop_(stop), shape_(shape) {
        if (shape_.threads < 1) shape_.threads = 1;
        if (shape_.threads == 1) shape_.chunkSize = 1;
        current_ = std::make_shared<Chunk>();
    }

    ~OrderedPipeline() {
        {
            const std::lock_guard lock(mutex_);
            abandon_ = true;
        }
        work_.notify_all();
        for (auto& worker : workers_) worker.join();
    }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    void push(Item item) {
        if (broken_) return;
        throwIfStopped();
        current_->items.push_back(std::move(item));
        if (current_->items.size() < shape_.chunkSize) return;
        if (shape_.threads == 1) {
            acceptHere();
            return;
        }
        startWorkers();
        if (workers_.empty()) {
            acceptHere();
            return;
        }
        send();
        growIfWaiting();
        acceptFinished(/*waitForRoom=*/true);
    }

    // How many threads examine chunks now.
    std::size_t threadsStarted() const { return workers_.size(); }

    // Accepts every outcome not yet accepted, and lets go of those items;
    // nothing once an accept threw. Items may be pushed again after it.
    void drain() {
        if (broken_) return;
        if (!current_->items.empty()) {
            if (workers_.empty())
                acceptHere();
            else
                send();
        }
        while (!inFlight_.empty()) acceptHead();
        throwIfStopped();
    }

  private:
    struct Chunk {
        std::vector<Item> items;
        std::vector<Outcome> outcomes;
        std::size_t examined = 0;  // how many outcomes, from the first, are filled
        bool done = false;
        std::exception_ptr failure;  // what escaped the examination, if anything
    };

    bool stopping() const { return stop_.load(std::memory_order_relaxed) || abandon_.load(); }
    void throwIfStopped() const {
        if (stop_.load(std::memory_order_relaxed)) throw ComparisonStopped();
    }

    // Whatever escapes, even a shortage of memory on a worker thread, is kept
    // for the thread that accepts the chunk.
    void examine(Chunk& chunk, FileBatch& batch) {
        std::size_t examined = chunk.items.size();
        try {
            chunk.outcomes.resize(chunk.items.size());
            const std::function<bool()> stopping = [this] { return this->stopping(); };
            examine_(chunk.items, chunk.outcomes, batch, stopping);
            if (this->stopping()) examined = 0;  // what was examined may be incomplete
        } catch (...) {
            chunk.failure = std::current_exception();
            examined = 0;
        }
        chunk.examined = examined;
    }

    void examineHere(Chunk& chunk) {
        if (!hereBatch_) hereBatch_ = std::make_unique<FileBatch>(shape_.threads > 1);
        examine(chunk, *hereBatch_);
        chunk.done = true;
    }

    void acceptHere() {
        const std::shared_ptr<Chunk> chunk = std::exchange(current_, std::make_shared<Chunk>());
        examineHere(*chunk);
        acceptAll(*chunk);
    }

    void acceptAll(Chunk& chunk) {
        try {
            for (std::size_t i = 0; i < chunk.items.size(); ++i) {
                if (i >= chunk.examined) {
                    if (chunk.failure) std::rethrow_exception(chunk.failure);
                    throw ComparisonStopped();  // stopped while it was examined
                }
                throwIfStopped();
                accept_(chunk.items[i], chunk.outcomes[i]);
            }
        } catch (...) {
            broken_ = true;  // no outcome after this one is taken
            throw;
        }
    }

    void startWorkers() {
        if (workersStarted_) return;
        workersStarted_ = true;
        addWorkers(std::min(shape_.startThreads, shape_.threads));
    }

    void growIfWaiting() {
        if (!waiting_.exchange(false) || cannotGrow_ || workers_.size() >= shape_.threads) return;
        addWorkers(static_cast<unsigned>(
            std::min<std::size_t>(workers_.size(), shape_.threads - workers_.size())));
    }

    // As many as the system grants (a cap on the address space or on
    // processes may refuse some); with none, the chunks are examined on the
    // calling thread.
    void addWorkers(unsigned count) {
        try {
            for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            cannotGrow_ = true;
        } catch (const std::bad_alloc&) {
            cannotGrow_ = true;
        }
    }

    void send() {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(current_);
        }
        inFlight_.push_back(current_);
        current_ = std::make_shared<Chunk>();
        work_.notify_one();
    }

    // Accepts the chunks at the head that are done; when too many are in
    // flight, waits for the head first.
    void acceptFinished(bool waitForRoom) {
        while (!inFlight_.empty()) {
            bool headDone = false;
            {
                const std::lock_guard lock(mutex_);
                headDone = inFlight_.front()->done;
            }
            if (!headDone && !(waitForRoom && inFlight_.size() > shape_.chunksInFlight)) return;
            acceptHead();
        }
    }

    void acceptHead() {
        std::shared_ptr<Chunk> head = inFlight_.front();
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [&] { return head->done; });
        }
        inFlight_.pop_front();
        acceptAll(*head);
        // The items may hold folders open: they go now, though the thread that
        // examined the chunk may hold the chunk a moment longer.
        head->items.clear();
    }

    void work() {
        FileBatch batch;
        for (;;) {
            std::shared_ptr<Chunk> chunk;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [&] { return abandon_ || !queue_.empty(); });
                if (abandon_) return;
                chunk = queue_.front();
                queue_.pop_front();
            }
            const auto started = std::chrono::steady_clock::now();
            const auto worked = ThreadProcessorTime();
            examine(*chunk, batch);
            const auto waited =
                (std::chrono::steady_clock::now() - started) - (ThreadProcessorTime() - worked);
            if (waited > kWaitThatCallsForMoreThreads * static_cast<long>(chunk->items.size()))
                waiting_ = true;
            {
                const std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    Examine examine_;
    Accept accept_;
    const std::atomic<bool>& stop_;
    Shape shape_;

    std::shared_ptr<Chunk> current_;               // being filled by push
    std::deque<std::shared_ptr<Chunk>> inFlight_;  // sent, in order, not yet accepted
    std::unique_ptr<FileBatch> hereBatch_;         // for chunks examined on this thread
    bool broken_ = false;                          // an accept threw
    std::vector<std::thread> workers_;
    bool workersStarted_ = false;
    bool cannotGrow_ = false;
    std::atomic<bool> waiting_{false};  // a chunk waited long enough for more threads

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Chunk>> queue_;  // waiting for a worker
    std::atomic<bool> abandon_{false};
};

}  // namespace quorvane
