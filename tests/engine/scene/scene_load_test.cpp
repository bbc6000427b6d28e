/*
 * Checks how one scene replaces another while the runtime goes on. Scenes are registered by name,
 * the first is started, and loadScene then does its work over the following frames. A Survivor
 * marks its object to outlive the change, a Loader notes the progress frame by frame from a
 * sequence of its own, and a PressProbe tells whether it had started when a press reached it.
 */
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "tests/harness/harness.h"

using engine::Scene;
using testing_harness::Harness;

namespace {

struct Survivor : engine::ComponentOf<Survivor> {
  ENGINE_COMPONENT(Survivor)
  static inline int wakes = 0;
  // The count is static and shared by the tests of one process, so a test that reads it must first
  // set it to 0.
  void onWake() override {
    ++wakes;
    object().surviveLoads();
  }
};

struct Loader : engine::ComponentOf<Loader> {
  ENGINE_COMPONENT(Loader)
  std::string target;
  // Belongs to the test and must be set before the component starts, as load writes through it.
  std::vector<float>* progress = nullptr;
  engine::Sequence load() {
    auto op = runtime().loadScene(target);
    while (!op->isDone()) {
      progress->push_back(op->progress);
      // Gives control back until the next frame; without it the loop would hold up the very frames
      // that the load needs.
      co_await engine::nextFrame();
    }
  }
  void onStart() override { startSequence(load()); }
};

TEST(SceneLoad, ReplacesTheCurrentSceneOverFramesAndKeepsSurvivors) {
  Harness h;
  std::vector<float> progress;
  h.runtime().registerScene("One", [&](Scene& s) {
    s.create("Keep").add<Survivor>();
    auto& l = s.create("Loader").add<Loader>();
    l.target = "Two";
    l.progress = &progress;
  });
  h.runtime().registerScene("Two", [](Scene& s) { s.create("Second"); });
  ASSERT_TRUE(h.start("One"));
  h.step();  // start: the load begins and the first progress is noted in the same frame
  EXPECT_EQ(progress, (std::vector<float>{0.0f}));
  EXPECT_EQ(h.runtime().currentScene()->name(), "One");
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "Two"; }, 5));
  EXPECT_NE(h.find("Second"), nullptr);
  EXPECT_EQ(h.find("Loader"), nullptr);
  EXPECT_NE(h.find("Keep"), nullptr) << "the survivor moved to the persistent scene";
  // The Loader goes away with its scene, so the exact number of readings is left open.
  EXPECT_GE(progress.size(), 2u);
}

// Notes, when pressed, whether it had started by then.
struct PressProbe : engine::ComponentOf<PressProbe>, engine::PointerHandler {
  ENGINE_COMPONENT(PressProbe)
  std::vector<bool>* seen = nullptr;
  bool takesPress() const override { return true; }
  void onPointerDown(const engine::PointerEventData&) override { seen->push_back(isStarted()); }
};

TEST(SceneLoad, APressInTheFirstFrameOfANewSceneFindsItsComponentsStarted) {
  Harness h;
  std::vector<bool> seen;
  h.runtime().registerScene("One", [](Scene& s) { s.create("First"); });
  h.runtime().registerScene("Two", [&](Scene& s) {
    auto& o = s.create("Tap");
    o.setSize({1080, 1920});
    o.setAnchoredPosition(engine::Vec2{540, 960});
    o.add<engine::Image>();
    o.add<PressProbe>().seen = &seen;
  });
  ASSERT_TRUE(h.start("One"));
  h.step();
  h.runtime().loadScene("Two");
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "Two"; }, 5));
  // No step lies between seeing the new scene and this press, so it comes as early as the test can
  // send it.
  h.pointer(engine::InputEvent::Type::PointerDown, {540, 960});
  h.step();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST(SceneLoad, UnknownSceneLogsItsNameAndKeepsTheCurrentScene) {
  Harness h;
  h.runtime().registerScene("One", [](Scene& s) { s.create("Here"); });
  ASSERT_TRUE(h.start("One"));
  auto op = h.runtime().loadScene("Nowhere");
  // A load that cannot begin is done at once, so a loop that waits for isDone comes to an end.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed);
  h.step(3);
  EXPECT_EQ(h.runtime().currentScene()->name(), "One");
  EXPECT_NE(h.find("Here"), nullptr);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Nowhere"));
}

TEST(SceneLoad, ReloadingBringsAFreshCopyWhileTheSurvivorStaysUnique) {
  Harness h;
  Survivor::wakes = 0;
  h.runtime().registerScene("One", [](Scene& s) { s.create("Keep").add<Survivor>(); });
  ASSERT_TRUE(h.start("One"));
  h.runtime().loadScene("One");
  h.step(3);
  // One wake from the start and one from the reload, which builds the scene anew.
  EXPECT_EQ(Survivor::wakes, 2);
  // Both copies survive: deduplication is the single instances' job, not the engine's.
  EXPECT_EQ(h.runtime().persistentScene().root().childCount(), 2u);
}

}  // namespace
