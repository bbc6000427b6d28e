/*
 * Checks that a worker pool runs each job once and has finished them when run returns, and lets
 * four jobs wait for one another on four threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/sdl/worker_pool.h"

namespace {

TEST(WorkerPool, RunsEveryJobOnceAndReturnsWhenAllHaveFinished) {
  for (int threads : {1, 2, 8}) {
    engine::sdl::WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), GLAM_WORKER_THREADS ? threads : 1) << "without threads the caller runs everything";
    // One pool serves all the counts in turn, with no jobs at all and, for 8 threads, with fewer
    // jobs than threads.
    for (std::size_t count : {0u, 1u, 3u, 200u}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " jobs");
      // Atomic, so that a job run twice at the same moment would still be counted twice.
      std::vector<std::atomic<int>> runs(count);
      std::vector<int> results(count, 0);
      pool.run(count, [&](std::size_t i) {
        runs[i].fetch_add(1);
        results[i] = static_cast<int>(i) * 2;  // written by whichever thread ran it, read after run
      });
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(results[i], static_cast<int>(i) * 2);
      }
    }
  }
}

TEST(WorkerPool, JobsShareTheWorkAmongItsThreads) {
  if (!GLAM_WORKER_THREADS) GTEST_SKIP() << "this platform has no threads";
  engine::sdl::WorkerPool pool(4);
  // Each job waits until four are running at once, which only happens on four threads.
  std::atomic<int> running{0};
  std::atomic<bool> metTogether{false};
  pool.run(4, [&](std::size_t) {
    running.fetch_add(1);
    // Ends the wait after ten seconds, so a job that is never joined by the others cannot hang the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running.load() < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (running.load() == 4) metTogether = true;
  });
  EXPECT_TRUE(metTogether.load());
}

}  // namespace
