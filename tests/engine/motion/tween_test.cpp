/*
 * Drives tweens through a running game and checks where the target ends up. A test starts a tween
 * from the runtime's tween list, moves time on with the harness and then reads the object's
 * position or scale. Motion happens while frames are stepped, so values must be read after a step
 * or an advance. The easing curves are tested on their own, without a game.
 */
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "tests/harness/harness.h"

using engine::Ease;
using engine::Scene;
using engine::Vec3;
using testing_harness::Harness;

namespace {

// The target is looked up after the scene has started, since it does not exist before that. The
// pointer is borrowed from the scene, so a test that destroys the object must not use it
// afterwards.
class TweenTest : public ::testing::Test {
 protected:
  Harness h;
  engine::SceneObject* a = nullptr;
  void SetUp() override {
    h.runtime().registerScene("T", [](Scene& s) { s.create("A").setAnchoredPosition(Vec3{0, 0, 0}); });
    ASSERT_TRUE(h.start("T"));
    a = h.find("A");
  }
  engine::Tweens& tw() { return h.runtime().tweens(); }
};

TEST(Easing, EndpointsAndShapes) {
  for (Ease e : {Ease::OutQuad, Ease::OutSine, Ease::OutBack, Ease::InQuad, Ease::Linear}) {
    EXPECT_NEAR(engine::applyEase(e, 0), 0, 1e-6);
    EXPECT_NEAR(engine::applyEase(e, 1), 1, 1e-6);
  }
  EXPECT_GT(engine::applyEase(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_LT(engine::applyEase(Ease::InQuad, 0.5f), 0.5f);
  // Out-quad is 1 - (1 - t)², which at 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(engine::applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::applyEase(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.05f) << "out-back overshoots";
}

TEST_F(TweenTest, MoveReachesTargetAfterDelayAndDurationThenCompletes) {
  const Vec3 start = a->worldPosition();
  int completed = 0;
  // The delay and the move take 1.5 s together. The three half-second advances below therefore end
  // at the start of the motion, at its middle and at its end.
  tw().move(*a, {100, 200, 0}, 1.0).setDelay(0.5).setEase(Ease::Linear).onComplete([&] { ++completed; });
  h.step();  // the frame a tween is made in counts no time for it
  h.advance(0.5);
  EXPECT_EQ(a->worldPosition(), start) << "nothing moves during the delay";
  h.advance(0.5);
  EXPECT_NEAR(a->worldPosition().x, engine::lerp(start.x, 100.0f, 0.5f), 1.0);
  h.advance(0.5);
  EXPECT_EQ(a->worldPosition(), (Vec3{100, 200, 0}));
  EXPECT_EQ(completed, 1);
  h.advance(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxis) {
  a->setWorldPosition({10, 20, 0});
  // Both tweens run on one object at the same time. If either wrote the whole position, it would
  // undo the other's axis.
  tw().moveX(*a, 300, 0.2);
  tw().moveY(*a, 400, 0.2);
  h.advance(0.3);
  EXPECT_EQ(a->worldPosition(), (Vec3{300, 400, 0}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstStep) {
  bool done = false;
  // With no duration there is no progress to divide out; the tween must land on its target and
  // complete in a single step.
  tw().scale(*a, {2, 2, 1}, 0).onComplete([&] { done = true; });
  h.step();
  EXPECT_TRUE(done);
  EXPECT_EQ(a->localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
  bool done = false;
  tw().move(*a, {1, 1, 0}, 0.5).onComplete([&] { done = true; });
  a->destroy();
  h.advance(1);
  EXPECT_FALSE(done);
  EXPECT_EQ(tw().activeCount(), 0u);
}

TEST_F(TweenTest, DeactivationDoesNotPause) {
  tw().scale(*a, {3, 3, 1}, 0.2);
  a->setActive(false);
  h.advance(0.3);
  EXPECT_EQ(a->localScale(), (Vec3{3, 3, 1}));
}

TEST_F(TweenTest, PunchReturnsToStartAndJumpLandsOnTarget) {
  // The 40 steps outlast the half-second punch. The scale has to return to exactly 1, because any
  // remainder would add up over repeated punches.
  tw().punchScale(*a, {1, 1, 1}, 0.5, 1, 1.0f);
  float maxX = 1;
  for (int i = 0; i < 40; ++i) {
    h.step();
    maxX = std::max(maxX, a->localScale().x);
  }
  EXPECT_GT(maxX, 1.3f);
  EXPECT_EQ(a->localScale(), (Vec3{1, 1, 1}));

  a->setWorldPosition({0, 0, 0});
  float maxY = 0;
  tw().jump(*a, {100, 0, 0}, 50, 2, 1.0);
  for (int i = 0; i < 70; ++i) {
    h.step();
    maxY = std::max(maxY, a->worldPosition().y);
  }
  // The peak is sampled once a frame and can miss the top of the 50 unit hop, so a little less is
  // accepted.
  EXPECT_GT(maxY, 40);
  EXPECT_EQ(a->worldPosition(), (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, KillStopsAndValueTweenDrivesAnyProperty) {
  float v = 0;
  // The getter supplies the start value and the setter receives each new one. Both refer to a
  // local variable, which must outlive the tween.
  auto ref = tw().value(
      *a, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0);
  h.advance(0.5);
  EXPECT_GT(v, 0.5f);
  ref.kill();
  const float at = v;
  h.advance(1);
  EXPECT_EQ(v, at);
  EXPECT_FALSE(ref.isActive());
}

TEST_F(TweenTest, CompletionMayStartAnotherTween) {
  // The callback adds a tween while the list is being worked through, so the list has to tolerate
  // growing at that moment. The second tween starts from the scale of 2 that the first one left.
  tw().scale(*a, {2, 2, 1}, 0.1).onComplete([&] { tw().scale(*a, {4, 4, 1}, 0.1); });
  h.advance(0.5);
  EXPECT_EQ(a->localScale(), (Vec3{4, 4, 1}));
}

}  // namespace
