// The match window makes the versus screen's pictures while it plays, so the versus screen's first
// frame, drawn for real through SDL's offscreen renderer, has none left to make.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/scene.h"
#include "game/scenes/scenes.h"
#include "tests/harness/harness.h"

namespace {

TEST(VersusPictures, AWindowOpenUntilItsStartButtonLeavesTheVersusScreensFirstFrameNothingToMake) {
  for (const bool prepared : {true, false}) {
    SCOPED_TRACE(prepared ? "prepared in the window" : "preparing switched off");
    engine::Assets assets{app::defaultAssetRoots({})};
    auto renderer = engine::createOffscreenRenderer(assets, {});
    if (!renderer) GTEST_SKIP() << "no offscreen renderer here";
    testing_harness::HarnessOptions o;
    o.renderer = renderer.get();
    testing_harness::Harness h(o);
    ASSERT_TRUE(h.start("MainScene"));
    h.step(10);
    ASSERT_TRUE(h.click("Canvas/StartButton"));
    if (!prepared) h.find("Canvas/NewMatch/PrepareVersus")->setActive(false);
    engine::SceneObject* start = h.find("Canvas/NewMatch/Window/Start_Button");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return start->activeInHierarchy(); }));
    // What is made ahead off the frame has the wall-clock time a real launch gives it (the
    // virtual clock's seconds pass far faster), and the next frame takes it in.
    engine::finishSettling(*renderer);
    h.step();
    ASSERT_TRUE(h.click("Canvas/NewMatch/Window/Start_Button"));
    // Counted across the one frame that first draws the versus screen.
    std::uint64_t made = 0;
    for (int frames = 0; h.runtime().currentScene()->name() != game::kVSSceneName; ++frames) {
      ASSERT_LT(frames, 10) << "the versus screen never showed";
      made = engine::spriteStats(*renderer).rasterisations;
      h.step();
    }
    if (prepared)
      EXPECT_EQ(engine::spriteStats(*renderer).rasterisations, made) << "the first versus frame made pictures";
    else
      EXPECT_GT(engine::spriteStats(*renderer).rasterisations, made) << "nothing to prove: the frame makes none anyway";
  }
}

}  // namespace
