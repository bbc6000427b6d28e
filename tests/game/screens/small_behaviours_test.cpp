/*
 * Steps three small components frame by frame: the pop-in scaling of Effects, the random kicks of
 * BubbleEffect and the pointer drag of Draggable. The first two share a fixture whose root object
 * can run a callback inside a tick, so that objects are enabled in the middle of a frame. Its
 * helpers build objects inactive with their fields set, and the test then enables them. The drag
 * tests build a scene of their own with nested canvases and feed it pointer events in design
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/motion/body2d.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/screens/bubble_effect.h"
#include "game/screens/draggable.h"
#include "game/screens/effects.h"
#include "tests/harness/harness.h"

using engine::Body2D;
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::BubbleEffect;
using game::Draggable;
using game::Effects;
using testing_harness::Harness;

namespace {

constexpr Vec3 kFull{1, 1, 0};

// Runs an action from inside a frame's ticks, where the game's own code enables objects.
class RunOnTick : public engine::ComponentOf<RunOnTick> {
 public:
  ENGINE_COMPONENT(RunOnTick)
  std::function<void()> action;

 protected:
  void onTick() override {
    // The exchange empties the slot before the call, so an action runs in one tick only, and a new
    // action set from inside it is not wiped out afterwards.
    if (auto fn = std::exchange(action, nullptr)) fn();
  }
};

// An empty running scene; each test adds what it needs and has had one frame (with no elapsed
// time) go by, so every later frame is 1/60 s.
class SmallBehavioursTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    h.runtime().registerScene("T", [](engine::Scene& s) { s.create("Root").add<RunOnTick>(); });
    ASSERT_TRUE(h.start("T"));
    h.step();
  }
  SceneObject& root() { return *h.find("Root"); }
  // Steps one frame, running `fn` during it.
  void duringFrame(std::function<void()> fn) {
    root().get<RunOnTick>()->action = std::move(fn);
    h.step();
  }
  // An object that pops in when enabled; it is left inactive so its fields can be set first.
  SceneObject& popper(float time, float delay) {
    SceneObject& o = root().addChild("Pop");
    o.setActive(false);
    auto& e = o.add<Effects>();
    e.time = time;
    e.delay = delay;
    return o;
  }
  // Stays inactive until the test enables it, so the body and the force are set up beforehand. The
  // height of 300 is the rest level the tests measure from.
  SceneObject& bubble(const char* name, float force, float gravityScale, bool floorAtStart) {
    SceneObject& o = root().addChild(name);
    o.setActive(false);
    o.setAnchoredPosition(Vec3{100, 300, 0});
    auto& body = o.add<Body2D>();
    body.gravityScale = gravityScale;
    body.floorAtStart = floorAtStart;
    o.add<BubbleEffect>().force = force;
    return o;
  }
};

// ---- Effects

TEST_F(SmallBehavioursTest, PopInHoldsThroughTheDelayThenGrowsWithOvershootToFlatFullSize) {
  struct Case {
    float time, delay;
  };
  for (const Case c : {Case{0.5f, 0}, Case{0.4f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " delay " << c.delay);
    SceneObject& o = popper(c.time, c.delay);
    duringFrame([&] { o.setActive(true); });
    EXPECT_EQ(o.localScale(), (Vec3{0, 0, 0}));
    // Adding 0.5 rounds to the nearest frame, where the cast alone would drop a frame whenever the
    // product fell just under a whole number. A delay of 0.3 s gives 18 frames and a time of 0.4 s
    // gives 24.
    const int delayFrames = static_cast<int>(c.delay * 60 + 0.5f);
    const int runFrames = static_cast<int>(c.time * 60 + 0.5f);
    for (int i = 0; i < delayFrames; ++i) {
      h.step();
      ASSERT_EQ(o.localScale(), (Vec3{0, 0, 0})) << "invisible during the delay, frame " << i;
    }
    float peak = 0;
    // Stops one frame short of the end. With a time of 0.5 s there are 30 frames: 29 are watched
    // in flight here, and the 30th, stepped below, must land exactly on full size.
    for (int i = 0; i < runFrames - 1; ++i) {
      h.step();
      const Vec3 s = o.localScale();
      peak = std::max(peak, s.x);
      EXPECT_EQ(s.y, s.x);
      EXPECT_EQ(s.z, 0) << "depth never grows";
    }
    EXPECT_GT(peak, 1.05f) << "out-back overshoots";
    EXPECT_NE(o.localScale(), kFull) << "not done before time + delay";
    h.step();
    EXPECT_EQ(o.localScale(), kFull);
    o.destroy();
    h.step();
  }
}

TEST_F(SmallBehavioursTest, ReenablingMidPopInRestartsFromZeroAndLeavesOtherTweens) {
  SceneObject& o = popper(0.5f, 0);
  duringFrame([&] {
    o.setActive(true);
    // An unrelated tween on the same object, which a restart that cancelled everything on the
    // object would lose. It lasts 120 frames, longer than the 49 this test steps afterwards, so it
    // still counts as active at the end.
    h.runtime().tweens().moveX(o, 900, 2.0);
  });
  h.step(15);
  // The scale after 15 of 30 frames serves as the reference. The restarted pop-in must reach the
  // same value after 15 frames of its own, which one that resumed part way would not.
  const float halfway = o.localScale().x;
  ASSERT_GT(halfway, 0);
  ASSERT_NE(o.localScale(), kFull);

  o.setActive(false);
  h.step(3);
  duringFrame([&] {
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);  // twice in a row, within one frame
  });
  EXPECT_EQ(o.localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(h.runtime().tweens().activeCount(o), 2u) << "one pop-in, and the move is untouched";

  h.step(15);
  EXPECT_FLOAT_EQ(o.localScale().x, halfway) << "the new pop-in runs alone, from the start";
  h.step(15);
  EXPECT_EQ(o.localScale(), kFull);
  EXPECT_EQ(h.runtime().tweens().activeCount(o), 1u);
}

TEST_F(SmallBehavioursTest, ACopyPopsOnItsOwnWithoutStoppingTheOriginal) {
  SceneObject& o = popper(0.5f, 0);
  duringFrame([&] { o.setActive(true); });
  h.step(15);
  SceneObject* copy = nullptr;
  // Cloned when the original is 15 frames in. After 15 more the original is done and the copy is
  // half way, and another 15 finish the copy, so a shared or cancelled tween would fail one of the
  // checks.
  duringFrame([&] { copy = &o.clone(); });
  EXPECT_EQ(copy->localScale(), (Vec3{0, 0, 0}));
  h.step(15);
  EXPECT_EQ(o.localScale(), kFull);
  EXPECT_NE(copy->localScale(), kFull);
  h.step(15);
  EXPECT_EQ(copy->localScale(), kFull);
}

// ---- BubbleEffect

TEST_F(SmallBehavioursTest, BubbleWithNoForceNeverMoves) {
  struct Case {
    const char* name;
    float gravityScale;
    bool floorAtStart;
  };
  // Two different ways of resting: gravity presses the first against its floor, while the second
  // has neither gravity nor floor, so even a tiny stray velocity would make it drift.
  const Case cases[] = {{"OnItsFloor", 1, true}, {"Weightless", 0, false}};
  std::vector<SceneObject*> still;
  for (const Case& c : cases) still.push_back(&bubble(c.name, 0, c.gravityScale, c.floorAtStart));
  // Kicked by the same draws, so the run is known to have rolled zeros.
  SceneObject& witness = bubble("Witness", 1, 0, false);
  for (SceneObject* o : still) o->setActive(true);
  witness.setActive(true);

  h.step(6000);
  ASSERT_GT(witness.get<Body2D>()->velocity.y, 0);
  for (SceneObject* o : still) {
    EXPECT_EQ(o->anchoredPosition(), (Vec3{100, 300, 0})) << o->name();
    EXPECT_EQ(o->get<Body2D>()->velocity, Vec2{}) << o->name();
  }
}

TEST_F(SmallBehavioursTest, BubbleIsKickedStraightUpAboutOnceInAHundredFrames) {
  // Weightless with a unit kick: its vertical speed counts the kicks.
  SceneObject& o = bubble("Counter", 1, 0, false);
  o.setActive(true);
  h.step(6000);
  const Body2D& body = *o.get<Body2D>();
  // One kick in a hundred frames makes about 60 in 6000, with a standard deviation near 8. The
  // limits lie almost four deviations to either side, so chance alone hardly ever breaks them.
  EXPECT_GE(body.velocity.y, 30);
  EXPECT_LE(body.velocity.y, 90);
  EXPECT_EQ(body.velocity.y, static_cast<float>(static_cast<int>(body.velocity.y))) << "whole kicks only";
  EXPECT_EQ(body.velocity.x, 0);
}

TEST_F(SmallBehavioursTest, FloatingBubbleBobsUpAndSettlesBackOnItsRest) {
  SceneObject& o = bubble("Floating", 300, 0.25f, true);
  auto& body = *o.get<Body2D>();
  // Damping takes speed off between kicks, which helps to keep the climb under the height limit
  // checked at the end.
  body.linearDamping = 3;
  o.setActive(true);
  float highest = 300;
  int landings = 0;
  bool up = false;
  for (int i = 0; i < 6000; ++i) {
    h.step();
    const float y = o.anchoredPosition().y;
    ASSERT_GE(y, 300) << "never below where it floats";
    highest = std::max(highest, y);
    // A landing is counted only on the first frame back at 300 after being above it, so resting
    // there adds nothing. Heights of 300, 305, 302, 300, 300 make one landing.
    if (y > 300) {
      up = true;
    } else if (up) {
      up = false;
      ++landings;
    }
  }
  EXPECT_GT(highest - 300, 30) << "a kick shows";
  EXPECT_LT(highest - 300, 600) << "and stays near home";
  EXPECT_GE(landings, 5);
}

TEST_F(SmallBehavioursTest, BubbleWithoutABodySaysSoAndCarriesOn) {
  SceneObject& o = root().addChild("Lonely");
  o.add<BubbleEffect>().force = 100;
  // At one kick in a hundred frames, 600 frames hold about six, enough for a kick that reached for
  // the absent body to show up.
  h.step(600);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "no Body2D"));
  EXPECT_EQ(o.anchoredPosition(), (Vec3{0, 0, 0}));
}

// ---- Draggable

// A root canvas holding a nested one (whose own scale the drag must not use) with the handle.
class DraggableTest : public ::testing::Test {
 protected:
  Harness h;
  SceneObject* handle = nullptr;
  void SetUp() override {
    // Makes pixels and design units differ, so a wrong divisor shows. A drag of 50 units is 100
    // pixels, which the root canvas's scale of 2 turns back into 50, while the panel's 4 would
    // give 25.
    h.platform().setPixelsPerUnit(2);
    h.runtime().registerScene("Drag", [](engine::Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.setAnchoredPosition(Vec3{540, 960, 0});
      canvas.setSize({1080, 1920});
      canvas.add<engine::Canvas>();
      auto& panel = canvas.addChild("Panel");
      panel.setSize({1080, 1920});
      panel.add<engine::Canvas>().overrideScale = 4;
      auto& handle = panel.addChild("Handle");
      handle.setSize({200, 200});
      handle.add<engine::Image>();
      handle.add<Draggable>();
    });
    ASSERT_TRUE(h.start("Drag"));
    h.step();
    handle = h.find("Canvas/Panel/Handle");
  }
  // Presses the handle's centre, moves through `path` (design units), lets go.
  void drag(const std::vector<Vec2>& path) {
    const Rect r = handle->worldRect();
    Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    h.pointer(InputEvent::Type::PointerDown, at);
    for (Vec2 step : path) {
      at = at + step;
      h.pointer(InputEvent::Type::PointerMove, at);
    }
    h.pointer(InputEvent::Type::PointerUp, at);
    // Steps one frame for each event sent, counting the press and the release: a path of two moves
    // steps 4.
    h.step(static_cast<int>(path.size()) + 2);
  }
  using Rect = engine::Rect;
};

TEST_F(DraggableTest, MovesByWindowPixelsOverTheRootCanvasScale) {
  // Panel's canvas is the nearer ancestor, yet the handle must have picked the root one.
  ASSERT_EQ(handle->get<Draggable>()->canvas.get(), h.find("Canvas")->get<engine::Canvas>());
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // design units; the window has 2 pixels to each
    Vec2 moved;
  };
  const Case cases[] = {
      {"100 pixels up the window", {{0, 50}}, {0, 50}},
      {"100 pixels right", {{50, 0}}, {50, 0}},
      {"several moves add up", {{0, -50}, {-100, -50}}, {-100, -100}},
      {"past the screen's edge", {{700, 0}}, {700, 0}},
  };
  for (const Case& c : cases) {
    // Starts each case from zero, so the final position equals the distance moved. In the last
    // case 700 units exceed the 540 from the canvas's middle to its side, and the handle must
    // follow without being clamped.
    handle->setAnchoredPosition(Vec2{0, 0});
    drag(c.path);
    EXPECT_EQ(handle->anchoredPosition().xy(), c.moved) << c.what;
  }
}

}  // namespace
