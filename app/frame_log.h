#pragma once
// The frame-time log (--frame-log FILE): one tab-separated line a frame with the wall and CPU time
// of its logic and its drawing, so anyone can check how fast each screen runs on their machine.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/cpu_time.h"

namespace engine {
class Runtime;
}

namespace app {

class FrameLog {
 public:
  // False (and the reason in `error`) when the file cannot be written.
  bool open(const std::filesystem::path& file, std::string& error);
  // Logs every frame of `runtime` from now on; the runtime must not outlive this log while attached.
  void attach(engine::Runtime& runtime);

  // Wall seconds since the process was launched: since its static initialisation, plus the CPU
  // time it had spent before (exec and loading its libraries).
  static double sinceLaunch();

 private:
  void write(const engine::Runtime& runtime, const engine::FrameTimes& t);
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace app
