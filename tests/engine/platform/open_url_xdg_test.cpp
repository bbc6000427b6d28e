#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/recording_opener.h"
#include "tests/harness/test_support.h"

namespace {

// SDL's own URL call hands the address to xdg-open and cannot report failure; a recording
// xdg-open first on PATH shows what was asked for.
TEST(SdlOpenUrl, HandsOnlyWebAddressesToTheSystemOpener) {
  testing_harness::RecordingOpener opener("'%s\\n' \"$@\"");
  std::string error;
  auto platform = opener.platform(error);
  if (!platform) GTEST_SKIP() << "no window here: " << error;
  EXPECT_FALSE(platform->openUrl("file:///etc/passwd"));
  EXPECT_TRUE(platform->openUrl("https://example.org/privacy"));
  EXPECT_EQ(opener.record(), "https://example.org/privacy\n");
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
