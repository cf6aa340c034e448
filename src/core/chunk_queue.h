#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace quorvane {

// Where a chunk of a pipeline is.
enum class ChunkState : unsigned char { Filling, Queued, Examining, Examined };

// The chunks handed from the thread that fills them to the worker threads,
// first come first taken, and the word that one was examined. Chunk has a
// member state, which only the queue changes once the chunk is sent.
template <class Chunk>
class ChunkQueue {
  public:
    void send(std::shared_ptr<Chunk> chunk) {
        {
            const std::lock_guard lock(mutex_);
            chunk->state = ChunkState::Queued;
            queued_.push_back(std::move(chunk));
        }
        sent_.notify_one();
    }

    // No chunk is handed out any more: the workers waiting in next() leave.
    void close() {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        sent_.notify_all();
    }

    // On a worker: the next chunk, now being examined; none once the queue is
    // closed, whatever is still queued. (A wait ended by a stop token would
    // do the same, but its callback can leave a waiting thread hanging with
    // the GCC 12 of MinGW, whose semaphore may miss its wake-up; a flag under
    // the queue's own lock has nothing to miss.)
    std::shared_ptr<Chunk> next() {
        std::unique_lock lock(mutex_);
        sent_.wait(lock, [&] { return closed_ || !queued_.empty(); });
        if (closed_) return nullptr;
        std::shared_ptr<Chunk> chunk = std::move(queued_.front());
        queued_.pop_front();
        chunk->state = ChunkState::Examining;
        return chunk;
    }

    void examined(Chunk& chunk) {
        {
            const std::lock_guard lock(mutex_);
            chunk.state = ChunkState::Examined;
        }
        examined_.notify_all();
    }
    bool isExamined(const Chunk& chunk) {
        const std::lock_guard lock(mutex_);
        return chunk.state == ChunkState::Examined;
    }
    void awaitExamined(const Chunk& chunk) {
        std::unique_lock lock(mutex_);
        examined_.wait(lock, [&] { return chunk.state == ChunkState::Examined; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable sent_;
    std::condition_variable examined_;
    std::deque<std::shared_ptr<Chunk>> queued_;
    bool closed_ = false;
};

}  // namespace quorvane
