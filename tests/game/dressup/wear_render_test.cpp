// A newly worn item's picture is made off the frame, drawn through a real window renderer (SDL's
// offscreen video driver): the item is worn at once, the one worn before stays drawn until the new
// picture is in, and no frame makes it itself.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tests/game/dressup/dressup_test_support.h"

namespace {

TEST(WearPictures, ANewItemIsWornAtOnceAndDrawnOnceItsPictureIsMadeOffTheFrame) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Assets assets{app::defaultAssetRoots({})};
  engine::WindowOptions wo;
  wo.width = 540;
  wo.height = 960;
  wo.audio = false;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, wo, error);
  if (driver) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  if (!platform) GTEST_SKIP() << "no window here: " << error;
  engine::Renderer& renderer = *platform->renderer();

  dressup_test::DressUp d({}, 3600, &renderer);
  d.enter();
  auto settle = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::finishSettling(renderer);
      d.h->step();
    }
  };
  auto image = [&](int index) {
    const auto& c = dressup_test::category("Dress");
    return d.find(dressup_test::wornPath("Dress", c.items[static_cast<std::size_t>(index - 1)]))->get<engine::Image>();
  };
  settle(30);
  ASSERT_TRUE(d.press("Dress", 1));
  settle(30);
  ASSERT_FALSE(image(1)->waitingForPicture());

  const std::uint64_t before = engine::spriteStats(renderer).rasterisations;
  ASSERT_TRUE(d.press("Dress", 2));
  EXPECT_EQ(d.wornIndex("Dress"), 2) << "worn at once: the outfit is what is active";
  EXPECT_TRUE(image(2)->waitingForPicture());
  EXPECT_EQ(image(2)->shownPicture(), image(1)->sprite) << "the dress worn before is drawn meanwhile";
  d.h->step();
  EXPECT_EQ(engine::spriteStats(renderer).rasterisations, before) << "the frame made no picture itself";
  EXPECT_TRUE(image(2)->waitingForPicture()) << "what the workers make comes in with a later frame";
  settle(3);
  EXPECT_FALSE(image(2)->waitingForPicture());
  EXPECT_EQ(engine::spriteStats(renderer).rasterisations, before + 1) << "made once, off the frame";

  // Back to the first dress, made already: drawn at once.
  ASSERT_TRUE(d.press("Dress", 1));
  EXPECT_FALSE(image(1)->waitingForPicture());
}

}  // namespace
