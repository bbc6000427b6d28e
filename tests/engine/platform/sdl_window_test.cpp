/*
 * Tests the SDL platform's window path and its preference folder, steering SDL through environment
 * variables. Each test sets its variables before the call that reads them and puts them back
 * afterwards, as they are shared by the whole process. Where the machine does not suit a window
 * test, it is skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied before the change, because setenv
  // may invalidate the pointer getenv returned, and had_ keeps an unset variable apart from an
  // empty one. The name is held as a pointer, so it must outlive the object; the tests pass
  // literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

engine::WindowOptions smallWindow() {
  engine::WindowOptions options;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  return options;
}

TEST(SdlWindow, WithoutADisplayThereIsNoWindowAndOneLineSaysWhy) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
  // Clears a driver chosen from outside, such as the offscreen one, which could give a window
  // without a display.
  ScopedEnv anyDriver("SDL_VIDEODRIVER", nullptr);
  engine::Assets assets({platform_test::fixtures()});
  std::string error;
  auto platform = engine::createSdlPlatform(assets, smallWindow(), error);
  EXPECT_EQ(platform, nullptr) << "a window nobody can see is not a window";
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Through SDL's offscreen video driver, asked for by name: the window path without a display.
TEST(SdlWindow, DrawsLetterboxedAndScreenshotsAtDesignResolution) {
  // Declared first, so it is set before the platform is created and restored only after the
  // platform is gone.
  ScopedEnv invisible("SDL_VIDEODRIVER", "offscreen");
  platform_test::LogCapture log;
  engine::Assets assets({platform_test::fixtures()});
  std::string error;
  auto platform = engine::createSdlPlatform(assets, smallWindow(), error);
  if (!platform) GTEST_SKIP() << "no window here: " << error;
  EXPECT_NEAR(platform->pixelsPerUnit(), 0.5f, 1e-4) << "540 x 960 pixels for 1080 x 1920 units";
  EXPECT_GT(platform->pixelsPerUnit(), 0.0f);
  EXPECT_FALSE(platform->audio().available());
  EXPECT_FALSE(platform->openUrl("javascript:alert(1)"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "javascript:alert(1)"), 1);

  engine::Renderer* r = platform->renderer();
  ASSERT_NE(r, nullptr);
  platform->pollEvents();
  r->beginFrame(engine::Color::rgb(0x202020));
  r->fillRect({0, 0, 1080, 100}, engine::Color::rgb(0xff0000));
  // The sprite fills the bottom left corner, from y 1820 to 1920. The pixel read at (25, 1895) is
  // 25 across and 75 down in it, inside its lower left quadrant.
  r->drawSprite({"art/quadrants.svg", {100, 100}}, {0, 1820, 100, 100}, {1, 1, 1, 1}, {0, 0, 1, 1});
  r->endFrame();
  platform_test::TempDir dir;
  ASSERT_TRUE(r->saveScreenshot(dir.path() / "window.png"));
  platform->present();
  const auto image = engine::readImageFile(dir.path() / "window.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1080) << "screenshots are at design resolution whatever the window";
  EXPECT_EQ(image->height, 1920);
  EXPECT_TRUE(platform_test::near(platform_test::pixelAt(*image, 540, 50), platform_test::rgb(0xff0000)));
  EXPECT_TRUE(platform_test::near(platform_test::pixelAt(*image, 25, 1895), platform_test::rgb(0xff0000)));
}

TEST(SdlPreferencePath, IsAFolderSdlMadeForTheGame) {
  platform_test::TempDir dir;
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::filesystem::path path = engine::sdlPreferencePath();
  // Restored before the checks, since a failed ASSERT leaves the test at once and would skip this.
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Compares only the first folder below the temporary one, whatever SDL adds beneath it.
  EXPECT_EQ(path.lexically_relative(dir.path()).begin()->string(), "glam-duel");
}

}  // namespace
