/*
 * Steps a real runtime and checks how a body moves its object: impulses, gravity, damping, and a
 * floor to rest on. Tests set fields on the body, let frames pass and compare the ball's position
 * and velocity with the closed formula, leaving a tolerance where motion in frame-sized steps can
 * differ from it. The ball sits under a panel, so positions local to the parent and in the world
 * can be told apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/motion/body2d.h"
#include "engine/scene/runtime.h"
#include "tests/harness/harness.h"

using engine::Body2D;
using engine::Vec2;
using engine::Vec3;
using testing_harness::Harness;

namespace {

// A ball under a parent panel, both at rest until a test sets the body up and steps.
class Body2DTest : public ::testing::Test {
 protected:
  Harness h;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* ball = nullptr;
  Body2D* body = nullptr;
  void SetUp() override {
    h.runtime().registerScene("Body", [](engine::Scene& s) {
      auto& p = s.create("Panel");
      p.setAnchoredPosition(Vec3{540, 960, 0});
      p.setSize({1080, 1920});
      auto& b = p.addChild("Ball");
      b.setAnchoredPosition(Vec3{0, 200, 0});
      b.add<Body2D>();
    });
    ASSERT_TRUE(h.start("Body"));
    panel = h.find("Panel");
    ball = h.find("Panel/Ball");
    body = ball->get<Body2D>();
  }
};

TEST_F(Body2DTest, ImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    float mass;
    Vec2 impulse;
    Vec2 expected;
  };
  const Case cases[] = {
      {1, {0, 300}, {0, 300}},
      {2, {100, 300}, {50, 150}},
      {0.5f, {-10, 0}, {-20, 0}},
      {0, {0, 300}, {0, 300}},  // a bad mass counts as 1 (and says so)
  };
  for (const Case& c : cases) {
    // Impulses add to the velocity, so each case starts from zero: {100, 300} on mass 2 gives {50,
    // 150}.
    body->velocity = {};
    body->mass = c.mass;
    body->addImpulse(c.impulse);
    EXPECT_EQ(body->velocity, c.expected) << "mass " << c.mass;
  }
  EXPECT_TRUE(h.log().contains("mass 0 is not positive"));
}

TEST_F(Body2DTest, FallsUnderScaledGravity) {
  struct Case {
    float gravityScale;
    float speedAfterOneSecond;
  };
  h.step();  // the first frame has no elapsed time
  for (const Case c : {Case{1, 980}, Case{0.5f, 490}, Case{0, 0}}) {
    // The ball is still moving from the case before, so position and speed go back to the start.
    ball->setAnchoredPosition(Vec3{0, 200, 0});
    body->velocity = {};
    body->gravityScale = c.gravityScale;
    h.advance(1.0);
    EXPECT_NEAR(body->velocity.y, -c.speedAfterOneSecond, 1e-2) << "scale " << c.gravityScale;
    // Half g t squared, give or take a frame's worth of the step.
    EXPECT_NEAR(200 - ball->anchoredPosition().y, c.speedAfterOneSecond / 2, c.speedAfterOneSecond / 60 + 1e-3);
    EXPECT_EQ(ball->anchoredPosition().x, 0);
  }
}

TEST_F(Body2DTest, DampingSlowsByEToTheMinusDampingPerSecond) {
  body->gravityScale = 0;
  body->linearDamping = 2;
  h.step();  // the first frame has no elapsed time
  body->velocity = {100, 0};
  h.advance(1.0);
  EXPECT_NEAR(body->velocity.x, 100 * std::exp(-2.0f), 0.01);
  // The distance is the integral of 100 e^(-2t) over one second, about 43.2 units.
  EXPECT_NEAR(ball->anchoredPosition().x, 100 * (1 - std::exp(-2.0f)) / 2, 1.0);
  EXPECT_EQ(body->velocity.y, 0);
}

TEST_F(Body2DTest, KickedOffItsFloorRisesFallsBackAndRestsExactlyThere) {
  // The floor is taken from the ball's own height on its first step, here 200 in the parent's
  // units.
  body->floorAtStart = true;
  h.step();
  ASSERT_TRUE(body->floorY.has_value());
  EXPECT_EQ(*body->floorY, 200);
  EXPECT_TRUE(body->isResting());

  body->addImpulse({0, 490});
  float peak = 0, lowest = 1e9f;
  // The flight takes 2 * 490 / 980 = 1 s, so 120 frames leave another second in which the ball
  // must stay down.
  for (int i = 0; i < 120; ++i) {
    h.step();
    peak = std::max(peak, ball->anchoredPosition().y);
    lowest = std::min(lowest, ball->anchoredPosition().y);
  }
  // Speed squared over twice gravity puts the peak 122.5 units above the floor.
  EXPECT_NEAR(peak - 200, 490.0f * 490.0f / (2 * 980.0f), 6.0f);
  EXPECT_EQ(lowest, 200) << "never sinks through its floor";
  EXPECT_EQ(ball->anchoredPosition(), (Vec3{0, 200, 0}));
  EXPECT_TRUE(body->isResting());
}

TEST_F(Body2DTest, FloorTravelsWithTheParentAndMotionIsInWorldUnits) {
  body->floorAtStart = true;
  h.step();
  panel->setAnchoredPosition(Vec3{540, 700, 0});
  h.advance(0.5);
  // Had the floor been kept in world units, the panel's drop of 260 would show up here as a
  // changed local height.
  EXPECT_EQ(ball->anchoredPosition(), (Vec3{0, 200, 0})) << "a resting body keeps its place on a moved parent";

  // Under a parent drawn twice as large, a world speed covers half the parent's units.
  panel->setLocalScale({2, 2, 1});
  const Vec3 before = ball->worldPosition();
  body->velocity = {120, 0};
  body->gravityScale = 0;
  h.advance(1.0);
  EXPECT_NEAR(ball->worldPosition().x - before.x, 120, 0.5);
  EXPECT_NEAR(ball->anchoredPosition().x, 60, 0.25);
}

}  // namespace
