/*
 * Thread, process and wall time are read as seconds for measuring intervals. The CPU readings are
 * 0 where the platform lacks the clock or the call fails, and wall time has an arbitrary origin,
 * so only differences mean something.
 */
#include "engine/core/cpu_time.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
double clockSeconds([[maybe_unused]] int id) {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  if (clock_gettime(id, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#else
  return 0;
#endif
}
}  // namespace

double threadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  return clockSeconds(CLOCK_THREAD_CPUTIME_ID);
#else
  return 0;
#endif
}

double processCpuSeconds() {
#if defined(CLOCK_PROCESS_CPUTIME_ID)
  return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
#else
  return 0;
#endif
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
