/*
 * Each job is wrapped so that it posts its continuation to the main-thread queue and then lowers
 * the running count, whether it runs on a new thread or inline. Finished workers are joined when
 * the next threaded job starts, the rest in waitAll, which the destructor calls.
 */
#include "engine/core/background_jobs.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

BackgroundJobs::BackgroundJobs(MainThreadQueue& queue) : queue_(queue) {}

BackgroundJobs::~BackgroundJobs() { waitAll(); }

bool BackgroundJobs::threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

void BackgroundJobs::start(std::function<std::function<void()>()> job) {
  // The continuation is posted before the job counts as finished, so waitAll() implies it is queued.
  auto runJob = std::make_shared<std::function<void()>>([this, job = std::move(job)]() mutable {
    // A job that throws is logged and posts nothing, so its done callback is not called.
    try {
      if (auto then = job()) queue_.post(std::move(then));
    } catch (const std::exception& e) {
      logError("background job failed: {}", e.what());
    } catch (...) {
      logError("background job failed");
    }
    --running_;
  });
  // Raised before the job can run; otherwise a quick job could lower the unsigned count below
  // zero.
  ++running_;
  if (!threaded_) {
    (*runJob)();
    return;
  }
  std::lock_guard lock(mutex_);
  reapFinished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread t([runJob, finished] {
      (*runJob)();
      finished->store(true);
    });
    workers_.push_back({std::move(t), finished});
  } catch (const std::system_error& e) {
    // No thread to be had: the job still runs, on this thread.
    logWarning("no worker thread ({}); running the job inline", e.what());
    (*runJob)();
  }
}

void BackgroundJobs::reapFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void BackgroundJobs::waitAll() {
  std::list<Worker> all;
  {
    // The list is taken under the lock but joined outside it, so waiting does not hold the mutex.
    std::lock_guard lock(mutex_);
    all.swap(workers_);
  }
  for (auto& w : all)
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace engine
