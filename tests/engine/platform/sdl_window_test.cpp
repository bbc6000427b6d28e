#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

TEST(SdlWindow, OpensALetterboxedWindowOrSaysInOneLineWhyNot) {
  platform_test::LogCapture log;
  engine::Assets assets({platform_test::fixtures()});
  engine::WindowOptions options;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, options, error);
  if (!platform) {
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
    GTEST_SKIP() << "no window here: " << error;
  }
  EXPECT_GT(platform->pixelsPerUnit(), 0.0f);
  EXPECT_FALSE(platform->audio().available());
  EXPECT_FALSE(platform->openUrl("javascript:alert(1)"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "javascript:alert(1)"), 1);

  engine::Renderer* r = platform->renderer();
  ASSERT_NE(r, nullptr);
  platform->pollEvents();
  r->beginFrame(engine::Color::rgb(0x202020));
  r->fillRect({0, 0, 1080, 100}, engine::Color::rgb(0xff0000));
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
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(path.lexically_relative(dir.path()).begin()->string(), "glam-duel");
}

}  // namespace
