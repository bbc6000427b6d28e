// The loading screen makes the menu's pictures while its bar fills, so the menu's first frame,
// drawn for real through SDL's offscreen renderer, has almost none left to make.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/scene.h"
#include "game/scenes/scenes.h"
#include "game/screens/loading_scene.h"
#include "tests/harness/harness.h"

namespace {

TEST(LoadingPictures, TheBarFillingLeavesTheMenusFirstFrameOnlyTheFigureItPicksToMake) {
  std::uint64_t madeWithout = 0;
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared while the bar fills" : "preparing switched off");
    engine::Assets assets{app::defaultAssetRoots({})};
    auto renderer = engine::createOffscreenRenderer(assets, {});
    if (!renderer) GTEST_SKIP() << "no offscreen renderer here";
    testing_harness::HarnessOptions o;
    o.renderer = renderer.get();
    testing_harness::Harness h(o);
    game::LoadingScene::SceneName = std::string(game::kMainSceneName);
    ASSERT_TRUE(h.start("LoadingScene"));
    if (!prepared) h.find("Canvas/PrepareNext")->setActive(false);
    // Counted across the one frame that first draws the menu.
    std::uint64_t before = 0;
    for (int frames = 0; h.runtime().currentScene()->name() != game::kMainSceneName; ++frames) {
      ASSERT_LT(frames, 600) << "the menu never showed";
      // What is made ahead off the frame has the wall-clock time a real launch gives it: the
      // virtual clock's four seconds pass far faster.
      engine::finishSettling(*renderer);
      before = engine::spriteStats(*renderer).rasterisations;
      h.step();
    }
    const std::uint64_t made = engine::spriteStats(*renderer).rasterisations - before;
    if (!prepared) {
      madeWithout = made;
      EXPECT_GT(made, 4u) << "nothing to prove: the frame makes few pictures anyway";
    } else {
      // The figure (its body and hair) is picked by the menu once it runs: not in its layout.
      EXPECT_LE(made, 2u) << "of " << madeWithout << " without preparing";
    }
  }
}

}  // namespace
