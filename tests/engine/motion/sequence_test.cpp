#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/runtime.h"
#include "tests/harness/harness.h"

using engine::Scene;
using testing_harness::Harness;
using testing_harness::kFrame;

namespace {

// Counts its live frames: a destroyed coroutine frame runs its locals' destructors.
struct Guard {
  explicit Guard(int* live) : live(live) { ++*live; }
  ~Guard() { --*live; }
  int* live;
};

struct Timed : engine::ComponentOf<Timed> {
  ENGINE_COMPONENT(Timed)
  std::vector<double> stamps;
  int live = 0;
  int frameStamp = -1;
  engine::Sequence everyTick(double seconds, int times) {
    Guard g(&live);
    for (int i = 0; i < times; ++i) {
      stamps.push_back(runtime().time());
      co_await engine::wait(seconds);
    }
    stamps.push_back(runtime().time());
  }
  engine::Sequence atEndOfFrame() {
    co_await engine::endOfFrame();
    frameStamp = static_cast<int>(runtime().frameCount());
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  Harness h;
  Timed* t = nullptr;
  void SetUp() override {
    h.runtime().registerScene("T", [](Scene& s) { s.create("A").add<Timed>(); });
    ASSERT_TRUE(h.start("T"));
    h.step();
    t = h.find("A")->get<Timed>();
  }
};

TEST_F(SequenceTest, RunsAtOnceThenResumesOnTheFrameItsWaitEnds) {
  const double t0 = h.runtime().time();
  t->startSequence(t->everyTick(0.15, 3));
  ASSERT_EQ(t->stamps.size(), 1u) << "the first step runs in the frame it was started";
  h.advance(0.45);
  ASSERT_EQ(t->stamps.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(t->stamps[i] - t0, 0.15 * i, 1e-6) << i;
  EXPECT_EQ(t->runningSequences(), 0u);
  EXPECT_EQ(t->live, 0);
}

TEST_F(SequenceTest, DeactivatingTheObjectDestroysItsSequences) {
  t->startSequence(t->everyTick(0.1, 100));
  EXPECT_EQ(t->live, 1);
  h.step();
  h.find("A")->setActive(false);
  EXPECT_EQ(t->live, 0) << "the frame was destroyed, running its locals' destructors";
  const auto before = t->stamps.size();
  h.find("A")->setActive(true);
  h.advance(1.0);
  EXPECT_EQ(t->stamps.size(), before) << "nothing resumes after reactivation";
}

TEST_F(SequenceTest, StopAllAndDestroyEndFrames) {
  t->startSequence(t->everyTick(0.1, 100));
  t->startSequence(t->everyTick(0.2, 100));
  EXPECT_EQ(t->runningSequences(), 2u);
  t->stopAllSequences();
  EXPECT_EQ(t->live, 0);
  t->startSequence(t->everyTick(0.1, 100));
  h.find("A")->destroy();
  h.step();
  EXPECT_EQ(h.find("A"), nullptr);
}

TEST_F(SequenceTest, SequenceOnAnInactiveObjectNeverRuns) {
  h.find("A")->setActive(false);
  t->startSequence(t->everyTick(0.1, 3));
  EXPECT_TRUE(t->stamps.empty());
}

TEST_F(SequenceTest, EndOfFrameResumesInTheSameFrame) {
  t->startSequence(t->atEndOfFrame());
  h.step();
  EXPECT_EQ(t->frameStamp, static_cast<int>(h.runtime().frameCount()));
}

TEST_F(SequenceTest, ScheduledCallsRunOnceAndCanBeCancelled) {
  int ran = 0;
  t->schedule(0.5, [&] { ++ran; });
  const auto cancelled = t->schedule(0.5, [&] { ran += 100; });
  t->cancelScheduled(cancelled);
  h.advance(0.5 - kFrame);
  EXPECT_EQ(ran, 0);
  h.step();
  EXPECT_EQ(ran, 1);
  h.advance(1);
  EXPECT_EQ(ran, 1);
  t->schedule(0.1, [&] { ++ran; });
  t->cancelAllScheduled();
  h.advance(0.5);
  EXPECT_EQ(ran, 1);
}

TEST_F(SequenceTest, ScheduledCallOfADestroyedOwnerIsDropped) {
  int ran = 0;
  t->schedule(0.2, [&] { ++ran; });
  h.find("A")->destroy();
  h.advance(1);
  EXPECT_EQ(ran, 0);
}

}  // namespace
