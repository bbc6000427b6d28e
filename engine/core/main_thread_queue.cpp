/*
 * Collects callbacks under a lock and runs them in posting order, one batch per drain.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so callbacks run unlocked and can post again.
    batch.swap(items_);
  }
  for (auto& w : batch) w();
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace engine
