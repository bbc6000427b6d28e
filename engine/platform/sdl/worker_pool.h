#pragma once
// A few threads that run a batch of independent jobs together with the thread that asks, which
// waits for the whole batch. Where the platform has no threads, the caller runs every job itself.
// Internal to the SDL platform (rasterising pictures); no SDL here, so tests include it.
#include <cstddef>
#include <cstdint>
#include <functional>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GLAM_WORKER_THREADS 0
#else
#define GLAM_WORKER_THREADS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace engine::sdl {

class WorkerPool {
 public:
  // `threads` counts the calling thread: 1 runs every job on the caller. The helpers start on the
  // first batch that has work for them and sleep between batches.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The cores worth using for rasterising, capped: 1 where there are no threads.
  static int defaultThreads();

  int threads() const { return threads_; }
  // Runs job(0) .. job(count - 1) once each, taken in index order, and returns when all have
  // finished. Jobs must not throw.
  void run(std::size_t count, const std::function<void(std::size_t)>& job);

 private:
  int threads_ = 1;
#if GLAM_WORKER_THREADS
  void work();
  bool runOne(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> helpers_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t next_ = 0, count_ = 0, done_ = 0;
  bool stopping_ = false;
#endif
};

}  // namespace engine::sdl
