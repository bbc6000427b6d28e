#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/harness/test_support.h"

namespace {

// SDL's own URL call hands the address to xdg-open and cannot report failure; a recording
// xdg-open first on PATH shows what was asked for.
TEST(SdlOpenUrl, HandsOnlyWebAddressesToTheSystemOpener) {
  testing_harness::TempDir dir;
  const auto record = dir.path() / "opened.txt";
  const auto opener = dir.path() / "xdg-open";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string path = dir.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", path.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);

  engine::Assets assets({});
  engine::WindowOptions options;
  options.audio = false;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, options, error);
  if (!platform) {
    setenv("PATH", oldPath.c_str(), 1);
    GTEST_SKIP() << "no window here: " << error;
  }
  EXPECT_FALSE(platform->openUrl("file:///etc/passwd"));
  EXPECT_TRUE(platform->openUrl("https://example.org/privacy"));
  // The opener is another process; give it a bounded while to write its record.
  std::string text;
  for (int i = 0; i < 200 && text.empty(); ++i) {
    std::ifstream in(record);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(text, "https://example.org/privacy\n");
}

// A desktop without any opener says so instead of handing the address to nobody.
TEST(SdlOpenUrl, WithoutAnOpenerWarnsAndReportsFailure) {
  testing_harness::TempDir dir;
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Assets assets({});
  engine::WindowOptions options;
  options.audio = false;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, options, error);
  if (!platform) {
    unsetenv("SDL_VIDEODRIVER");
    GTEST_SKIP() << "no window here: " << error;
  }
  testing_harness::LogCapture log;
  setenv("PATH", dir.path().string().c_str(), 1);
  const bool opened = platform->openUrl("https://example.org/privacy");
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(opened);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "no program to open web pages"), 1);
}

}  // namespace
