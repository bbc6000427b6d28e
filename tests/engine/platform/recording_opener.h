#pragma once
// A recording xdg-open first on PATH for as long as the object lives, so a test sees exactly what the
// SDL platform hands the system opener; PATH and the video driver are put back afterwards.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/harness/test_support.h"

namespace testing_harness {

class RecordingOpener {
 public:
  // `printfArgs` is what the opener script passes to printf, e.g. `'%s\n' "$@"`.
  explicit RecordingOpener(const std::string& printfArgs)
      : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : ""), record_(dir_.path() / "opened.txt") {
    const auto opener = dir_.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf " << printfArgs << " >> '" << record_.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (dir_.path().string() + ":" + oldPath_).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  ~RecordingOpener() {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  const std::filesystem::path& dir() const { return dir_.path(); }

  // Null (with the reason in `error`) where no window can be made.
  std::unique_ptr<engine::Platform> platform(std::string& error) {
    engine::WindowOptions options;
    options.audio = false;
    return engine::createSdlPlatform(assets_, options, error);
  }

  // The opener is another process: give it a bounded while to write its record.
  std::string record() const {
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i) {
      std::ifstream in(record_);
      std::stringstream ss;
      ss << in.rdbuf();
      text = ss.str();
      if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return text;
  }

 private:
  TempDir dir_;
  std::string oldPath_;
  std::filesystem::path record_;
  engine::Assets assets_{{}};
};

}  // namespace testing_harness
