#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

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

    // On a worker: the next chunk, now being examined; none once leave is
    // asked, whatever is still queued.
    std::shared_ptr<Chunk> next(std::stop_token leave) {
        std::unique_lock lock(mutex_);
        if (!sent_.wait(lock, leave, [&] { return !queued_.empty(); }) || leave.stop_requested())
            return nullptr;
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
    std::condition_variable_any sent_;
    std::condition_variable examined_;
    std::deque<std::shared_ptr<Chunk>> queued_;
};

}  // namespace quorvane
