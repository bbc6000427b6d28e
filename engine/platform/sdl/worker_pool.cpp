/*
 * Runs a batch of indexed jobs across helper threads and the calling thread, or plainly in order
 * when threads are compiled out. The batch lives in shared fields guarded by one mutex; threads
 * claim indices from it until none are left, and run returns once every job has finished.
 */
#include "engine/platform/sdl/worker_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine::sdl {

#if GLAM_WORKER_THREADS
namespace {
// A full-screen picture is cut into 8 bands; more threads than that find nothing to do.
constexpr int kMostThreads = 8;
}  // namespace
#endif

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {
#if !GLAM_WORKER_THREADS
  threads_ = 1;
#endif
}

int WorkerPool::defaultThreads() {
#if GLAM_WORKER_THREADS
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
  // The cores this process may run on, which a container or taskset narrows.
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  // The core count may be reported as 0, which becomes 1; 16 becomes 8.
  return std::clamp(cores, 1, kMostThreads);
#else
  return 1;
#endif
}

#if GLAM_WORKER_THREADS

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

// Called and left with the lock held; it is released only around the job itself, so jobs overlap
// while the claiming and counting do not.
bool WorkerPool::runOne(std::unique_lock<std::mutex>& lock) {
  if (!job_ || next_ >= count_) return false;
  const std::size_t index = next_++;
  const auto* job = job_;
  lock.unlock();
  (*job)(index);
  lock.lock();
  if (++done_ == count_) finished_.notify_all();
  return true;
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (job_ && next_ < count_); });
    if (stopping_) return;
    while (runOne(lock)) {
    }
  }
}

// Batches must not overlap or nest, since each overwrites the same fields.
void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
  if (count == 0) return;
  if (threads_ == 1 || count == 1) {
    for (std::size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::unique_lock lock(mutex_);
  // Helpers start with the first batch that needs them; with threads_ at 4 there are three, the
  // caller being the fourth.
  if (helpers_.empty())
    for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { work(); });
  job_ = &job;
  next_ = 0;
  count_ = count;
  done_ = 0;
  wake_.notify_all();
  while (runOne(lock)) {
  }
  // All indices being claimed does not mean all are done, and `job` must outlive its last use.
  finished_.wait(lock, [this] { return done_ == count_; });
  job_ = nullptr;
}

#else

WorkerPool::~WorkerPool() = default;

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
  for (std::size_t i = 0; i < count; ++i) job(i);
}

#endif

}  // namespace engine::sdl
