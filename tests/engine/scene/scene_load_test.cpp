/*
 * Checks how the runtime changes from one scene to another. Tests register builder functions by
 * name, start one scene, ask for another with loadScene() and step the harness until the current
 * scene changes. The load runs over frames, so the old scene is still current right after the
 * request. Small components report from inside: one outlives loads and counts its wakes, one
 * samples the load's progress, and one notes whether it had started when pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
  // Leaves the scene as soon as it wakes, so a load that clears the scene does not take this
  // object with it.
  void onWake() override {
    ++wakes;
    object().surviveLoads();
  }
};

struct Loader : engine::ComponentOf<Loader> {
  ENGINE_COMPONENT(Loader)
  std::string target;
  // Points at a vector owned by the test. The scene builder has to set it before onStart(),
  // because load() writes through it unchecked.
  std::vector<float>* progress = nullptr;
  engine::Sequence load() {
    auto op = runtime().loadScene(target);
    // A sample is taken before the first wait, which is why a single step leaves exactly one
    // entry, 0.0.
    while (!op->isDone()) {
      progress->push_back(op->progress);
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
  // Two samples or more show that the load was still unfinished in a second frame.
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
    // The object is 1080 by 1920 around (540, 960), so the press below lands in its middle.
    o.setSize({1080, 1920});
    o.setAnchoredPosition(engine::Vec2{540, 960});
    o.add<engine::Image>();
    o.add<PressProbe>().seen = &seen;
  });
  ASSERT_TRUE(h.start("One"));
  h.step();
  h.runtime().loadScene("Two");
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "Two"; }, 5));
  // Sent as soon as the new scene is current and before any further step, so the press is handled
  // in the next frame. A component that was not yet started would note false.
  h.pointer(engine::InputEvent::Type::PointerDown, {540, 960});
  h.step();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST(SceneLoad, UnknownSceneLogsItsNameAndKeepsTheCurrentScene) {
  Harness h;
  h.runtime().registerScene("One", [](Scene& s) { s.create("Here"); });
  ASSERT_TRUE(h.start("One"));
  // The failed operation comes back already done, so a sequence waiting on isDone() ends instead
  // of waiting forever.
  auto op = h.runtime().loadScene("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed);
  // A few frames give a wrongly begun change of scene time to show.
  h.step(3);
  EXPECT_EQ(h.runtime().currentScene()->name(), "One");
  EXPECT_NE(h.find("Here"), nullptr);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Nowhere"));
}

TEST(SceneLoad, ReloadingBringsAFreshCopyWhileTheSurvivorStaysUnique) {
  Harness h;
  // The counter is static and shared with the other tests in the process, so it has to be cleared
  // before the scene is started.
  Survivor::wakes = 0;
  h.runtime().registerScene("One", [](Scene& s) { s.create("Keep").add<Survivor>(); });
  ASSERT_TRUE(h.start("One"));
  h.runtime().loadScene("One");
  h.step(3);
  // One wake comes from the start and one from the reload, so the builder ran again instead of the
  // old objects being used.
  EXPECT_EQ(Survivor::wakes, 2);
  // Both copies survive: deduplication is the single instances' job, not the engine's.
  EXPECT_EQ(h.runtime().persistentScene().root().childCount(), 2u);
}

// A scene whose files have not arrived is neither built nor shown: the current scene runs on
// (its clock too) until they are here, and a scene already here is never held back.
TEST(SceneLoad, ASceneWaitsUnbuiltForItsFilesWhileTheCurrentOneRunsOn) {
  Harness h;
  bool arrived = false;
  std::vector<std::string> asked;
  int builds = 0;
  // Stands in for the download state: it answers no for "Later" until `arrived` is set, and yes
  // for other names. The names asked for are kept so that the test can count them.
  h.runtime().setSceneFilesReady([&](std::string_view scene) {
    asked.emplace_back(scene);
    return scene != "Later" || arrived;
  });
  h.runtime().registerScene("One", [](Scene& s) { s.create("First"); });
  h.runtime().registerScene("Here", [](Scene& s) { s.create("HereObject"); });
  h.runtime().registerScene("Later", [&](Scene& s) {
    ++builds;
    s.create("LaterObject");
  });
  ASSERT_TRUE(h.start("One"));
  h.step();

  // Loaded with the check already in place, to show that a scene whose files are ready passes it.
  auto here = h.runtime().loadScene("Here");
  ASSERT_TRUE(h.runUntil([&] { return here->isDone(); }, 5));
  EXPECT_EQ(h.runtime().currentScene()->name(), "Here");

  auto later = h.runtime().loadScene("Later");
  const double before = h.runtime().time();
  // Three seconds of frames run without the files. The clock must gain more than 2.9 of them,
  // which leaves a little room for the length of a frame.
  h.advance(3.0);
  EXPECT_EQ(h.runtime().currentScene()->name(), "Here");
  EXPECT_NE(h.find("HereObject"), nullptr);
  EXPECT_FALSE(later->isDone());
  EXPECT_EQ(later->progress, 0.0f);
  EXPECT_EQ(builds, 0) << "a scene without its files was built";
  EXPECT_GT(h.runtime().time(), before + 2.9) << "the current scene stood still while waiting";
  EXPECT_GT(std::count(asked.begin(), asked.end(), "Later"), 10) << "the wait is not asked again each frame";

  // Setting the flag is enough. The waiting operation finishes without a second loadScene() call,
  // and the builder runs once.
  arrived = true;
  ASSERT_TRUE(h.runUntil([&] { return later->isDone(); }, 5));
  EXPECT_EQ(h.runtime().currentScene()->name(), "Later");
  EXPECT_NE(h.find("LaterObject"), nullptr);
  EXPECT_EQ(builds, 1);
}

}  // namespace
