#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/chunk_queue.h"
#include "core/errors.h"
#include "core/thread_growth.h"
#include "platform/file_batch.h"

namespace quorvane {

// How an ordered pipeline works: its threads, the items examined together,
// and how many chunks may be under way before the oldest is waited for.
struct PipelineShape {
    unsigned threads = 1;  // the most
    std::size_t chunkSize = 64;
    std::size_t chunksInFlight = 16;
    unsigned startThreads = 2;  // more join while the files keep them waiting
    // Whether the file batches may send their requests together (a ring of
    // them); off, each file is opened with the single calls.
    bool filesTogether = true;
};

// Examines items on a few threads, a chunk of consecutive items at a time, and
// hands their outcomes on in the order the items came, on the thread that
// pushes them. The chunks go to the workers through a ChunkQueue; ThreadGrowth
// says when more workers join; each worker has a file batch of its own. A job
// too small to fill a chunk is examined on the pushing thread alone. With one
// thread, every item is examined there as it comes: the straightforward order
// of work, which the parallel one must match.
template <class Item, class Outcome>
class OrderedPipeline {
  public:
    using Shape = PipelineShape;
    // Fills outcomes[i] for items[i], on a worker thread with that thread's
    // batch; stops early (leaving the rest unexamined) once stopping() holds.
    using Stopping = std::function<bool()>;
    using Examine = std::function<void(std::span<Item> items, std::span<Outcome> outcomes,
                                       FileBatch& batch, const Stopping& stopping)>;
    // Takes one outcome, in order; may throw, which ends the pipeline.
    using Accept = std::function<void(Item& item, Outcome& outcome)>;

    // stop is the caller's request to stop: no outcome after it is accepted,
    // and push or drain throw ComparisonStopped.
    OrderedPipeline(Examine examine, Accept accept, std::stop_token stop, Shape shape)
        : examine_(std::move(examine)),
          accept_(std::move(accept)),
          stop_(std::move(stop)),
          shape_(Checked(shape)),
          growth_(shape_.threads, shape_.startThreads),
          filling_(std::make_shared<Chunk>()) {}

    ~OrderedPipeline() {
        leave_.request_stop();  // what is being examined stops early
        queue_.close();         // and no worker takes another chunk
        workers_.clear();       // each joins
    }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    void push(Item item) {
        if (acceptThrew_) return;
        throwIfStopped();
        filling_->items.push_back(std::move(item));
        if (filling_->items.size() < shape_.chunkSize) return;
        if (!onWorkers()) return examineHereAndAccept();
        send();
        if (const unsigned more = growth_.more(workers_.size())) addWorkers(more);
        acceptExamined(WaitForRoom::Yes);
    }

    // How many threads examine chunks now.
    std::size_t threadsStarted() const { return workers_.size(); }

    // Accepts every outcome not yet accepted, and lets go of those items;
    // nothing once an accept threw. Items may be pushed again after it.
    void drain() {
        if (acceptThrew_) return;
        if (!filling_->items.empty()) {
            if (workers_.empty())
                examineHereAndAccept();
            else
                send();
        }
        while (!inFlight_.empty()) acceptHead();
        throwIfStopped();
    }

  private:
    // How a chunk's examination ended.
    enum class Ending : unsigned char { Examined, Stopped, Failed };
    enum class WaitForRoom : bool { No, Yes };

    struct Chunk {
        std::vector<Item> items;
        std::vector<Outcome> outcomes;
        ChunkState state = ChunkState::Filling;
        Ending ending = Ending::Stopped;
        std::exception_ptr failure;  // what escaped the examination, if anything
    };

    static Shape Checked(Shape shape) {
        if (shape.threads < 1) shape.threads = 1;
        if (shape.threads == 1) shape.chunkSize = 1;
        return shape;
    }

    bool stopping() const { return stop_.stop_requested() || leave_.stop_requested(); }
    void throwIfStopped() const {
        if (stop_.stop_requested()) throw ComparisonStopped();
    }

    // Whether the chunks go to workers: from the first full chunk on, when
    // more than one thread may examine and the system grants any.
    bool onWorkers() {
        if (shape_.threads == 1) return false;
        if (!workersAsked_) {
            workersAsked_ = true;
            addWorkers(growth_.first());
        }
        return !workers_.empty();
    }

    // As many as the system grants (a cap on the address space or on
    // processes may refuse some).
    void addWorkers(unsigned count) {
        try {
            for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            growth_.refused();
        } catch (const std::bad_alloc&) {
            growth_.refused();
        }
    }

    // Whatever escapes, even a shortage of memory on a worker thread, is kept
    // for the thread that accepts the chunk.
    void examine(Chunk& chunk, FileBatch& batch) {
        try {
            chunk.outcomes.resize(chunk.items.size());
            examine_(chunk.items, chunk.outcomes, batch, stopping_);
            // What was examined after a stop may be incomplete.
            chunk.ending = stopping() ? Ending::Stopped : Ending::Examined;
        } catch (...) {
            chunk.failure = std::current_exception();
            chunk.ending = Ending::Failed;
        }
    }

    FileBatch::Way batchWay(bool severalThreads) const {
        return shape_.filesTogether && severalThreads ? FileBatch::Way::Together
                                                      : FileBatch::Way::OneByOne;
    }

    void work() {
        FileBatch batch(batchWay(true));
        ThreadGrowth::Stopwatch stopwatch(growth_);
        while (const std::shared_ptr<Chunk> chunk = queue_.next()) {
            stopwatch.start();
            examine(*chunk, batch);
            stopwatch.stop(chunk->items.size());
            queue_.examined(*chunk);
        }
    }

    void examineHereAndAccept() {
        const std::shared_ptr<Chunk> chunk = std::exchange(filling_, std::make_shared<Chunk>());
        if (!hereBatch_) hereBatch_ = std::make_unique<FileBatch>(batchWay(shape_.threads > 1));
        examine(*chunk, *hereBatch_);
        acceptAll(*chunk);
    }

    void send() {
        queue_.send(filling_);
        inFlight_.push_back(std::exchange(filling_, std::make_shared<Chunk>()));
    }

    // Accepts the chunks at the head that are examined; when too many are in
    // flight, waits for the head first.
    void acceptExamined(WaitForRoom waitForRoom) {
        while (!inFlight_.empty()) {
            const bool mustWait =
                waitForRoom == WaitForRoom::Yes && inFlight_.size() > shape_.chunksInFlight;
            if (!mustWait && !queue_.isExamined(*inFlight_.front())) return;
            acceptHead();
        }
    }

    void acceptHead() {
        const std::shared_ptr<Chunk> head = std::move(inFlight_.front());
        inFlight_.pop_front();
        queue_.awaitExamined(*head);
        acceptAll(*head);
        // The items may hold folders open: they go now, though the thread that
        // examined the chunk may hold the chunk a moment longer.
        head->items.clear();
    }

    void acceptAll(Chunk& chunk) {
        try {
            for (std::size_t i = 0; i < chunk.items.size(); ++i) {
                if (chunk.ending == Ending::Failed) std::rethrow_exception(chunk.failure);
                if (chunk.ending == Ending::Stopped) throw ComparisonStopped();
                throwIfStopped();
                accept_(chunk.items[i], chunk.outcomes[i]);
            }
        } catch (...) {
            acceptThrew_ = true;  // no outcome after this one is taken
            throw;
        }
    }

    Examine examine_;
    Accept accept_;
    std::stop_token stop_;
    std::stop_source leave_;  // the pipeline goes: the workers leave
    const Stopping stopping_ = [this] { return stopping(); };
    Shape shape_;
    ThreadGrowth growth_;
    ChunkQueue<Chunk> queue_;

    std::shared_ptr<Chunk> filling_;               // being filled by push
    std::deque<std::shared_ptr<Chunk>> inFlight_;  // sent, in order, not yet accepted
    std::unique_ptr<FileBatch> hereBatch_;         // for chunks examined on this thread
    bool acceptThrew_ = false;
    bool workersAsked_ = false;
    std::vector<std::jthread> workers_;  // last: they go first
};

}  // namespace quorvane
