#pragma once
// Jobs that may block for a while (a network exchange) run on a worker thread; each job's result
// comes back through the main-thread queue, so game state is only touched on the main thread.
// Where the platform has no threads, or threading is switched off, a job runs inline inside
// run() and its result still arrives through the queue at the start of the next frame.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace engine {

class BackgroundJobs {
 public:
  explicit BackgroundJobs(MainThreadQueue& queue);
  ~BackgroundJobs();  // waits for the jobs still running
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // Runs `job` off the main thread, then `done(result)` on it.
  template <typename Job, typename Done>
  void run(Job job, Done done) {
    start([job = std::move(job), done = std::move(done)]() mutable -> std::function<void()> {
      auto result = job();
      return [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); };
    });
  }

  static bool threadsAvailable();
  bool threaded() const { return threaded_; }
  // Off: every job runs inline (the platforms without threads, and tests of that path).
  void setThreaded(bool on) { threaded_ = on && threadsAvailable(); }
  std::size_t running() const { return running_.load(); }
  // Blocks until every job has finished and posted its result (shutdown and tests).
  void waitAll();

 private:
  void start(std::function<std::function<void()>()> job);
  void reapFinished();

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  MainThreadQueue& queue_;
  bool threaded_ = threadsAvailable();
  std::atomic<std::size_t> running_{0};
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace engine
