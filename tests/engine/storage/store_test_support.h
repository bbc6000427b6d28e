#pragma once
// Helpers for tests that use real store files: a fresh folder per test, a log capture, and a child
// process that can be killed in the middle of its writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/harness/test_support.h"

namespace storage_test {

using testing_harness::LogCapture;
using testing_harness::TempDir;

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reports a number from the child to the parent; the child dies if the parent is gone.
inline void report(int fd, int32_t value) {
  if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
}

// Forks a child that runs `work` (which calls report() after each finished step) and SIGKILLs it
// once `shouldKill` accepts a report and `killDelay` more has passed; varying the delay moves the
// kill across the child's next writes. Returns every report the child made before it died.
inline std::vector<int32_t> runChildAndKill(const std::function<void(int fd)>& work,
                                            const std::function<bool(int32_t)>& shouldKill,
                                            std::chrono::microseconds killDelay = {}) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::vector<int32_t> reports;
  bool killed = false;
  int32_t value = 0;
  // After the kill the pipe still holds what the child wrote before it died; read to the end.
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
    reports.push_back(value);
    if (!killed && shouldKill(value)) {
      const auto until = std::chrono::steady_clock::now() + killDelay;
      while (std::chrono::steady_clock::now() < until) {
      }
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(killed) << "the child finished before it was killed";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  return reports;
}

// Runs `work` in a child process in which no file may grow any more, as on a full disk, once
// `before` has run; returns the child's exit status (-1 when it did not exit).
inline int runWithFullDisk(const std::function<void()>& before, const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    before();
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    _exit(work());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace storage_test
