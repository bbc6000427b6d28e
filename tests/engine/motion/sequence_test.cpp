/*
 * Checks when coroutines and delayed calls owned by a component resume, and when they are dropped.
 * The fixture puts a Timed component in a scene; tests start its sequences, step frames and read
 * what those wrote into its fields: game times, frame numbers and a count of living coroutine
 * frames. That count shows whether stopping, deactivating or finishing really destroyed a frame
 * instead of merely not resuming it. On an active object, starting runs a sequence up to its first
 * suspension, so some checks come before any frame has passed.
 */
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
  // Stays -1 until the sequence has resumed, so a resume that comes too late can't pass for a
  // frame number.
  int frameStamp = -1;
  // Stamps the time before each wait and once more at the end, so times = 3 leaves four stamps.
  // The guard lives in the coroutine frame and counts it until the frame is destroyed.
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
  // Awaits another sequence, then a tween, then a condition, noting the frame each ends in.
  std::vector<std::uint64_t> story;
  bool gate = false;
  engine::SequenceHandle stopMe;
  engine::Sequence awaiting() {
    Guard g(&live);
    co_await startSequence(everyTick(0.1, 2));
    story.push_back(runtime().frameCount());
    co_await runtime().tweens().moveX(object(), 300, 0.25);
    story.push_back(runtime().frameCount());
    co_await engine::until([this] { return gate; });
    story.push_back(runtime().frameCount());
  }
  // The values are markers, not times. The handle is stored only after startSequence returns, by
  // which time the first part has run; hence the wait before stop(). Stopping does not tear down
  // the frame while it is executing, so -2 is still pushed, and -3 would show that the sequence
  // resumed after its stop.
  engine::Sequence stopsItself() {
    Guard g(&live);
    stamps.push_back(-1);
    co_await engine::nextFrame();
    stopMe.stop();
    stamps.push_back(-2);
    co_await engine::nextFrame();
    stamps.push_back(-3);
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  Harness h;
  Timed* t = nullptr;
  void SetUp() override {
    h.runtime().registerScene("T", [](Scene& s) { s.create("A").add<Timed>(); });
    ASSERT_TRUE(h.start("T"));
    // The first frame has no elapsed time, so it is spent here and the tests' waits are measured
    // from normal frames.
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
  // Checked before another step: the coroutine has to be gone by the time setActive returns.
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
  // t points into the destroyed object by now, so the check goes through a fresh lookup.
  EXPECT_EQ(h.find("A"), nullptr);
}

TEST_F(SequenceTest, SequenceOnAnInactiveObjectNeverRuns) {
  h.find("A")->setActive(false);
  const auto handle = t->startSequence(t->everyTick(0.1, 3));
  // Calling everyTick creates the coroutine without running its body; an empty list shows that
  // startSequence did not run it either.
  EXPECT_TRUE(t->stamps.empty());
  EXPECT_FALSE(handle.running());
}

TEST_F(SequenceTest, EndOfFrameResumesInTheSameFrame) {
  t->startSequence(t->atEndOfFrame());
  h.step();
  EXPECT_EQ(t->frameStamp, static_cast<int>(h.runtime().frameCount()));
}

TEST_F(SequenceTest, AHandleStopsJustItsOwnSequence) {
  auto slow = t->startSequence(t->everyTick(0.1, 100));
  auto other = t->startSequence(t->everyTick(0.1, 100));
  EXPECT_TRUE(slow.running());
  h.step();
  slow.stop();
  EXPECT_FALSE(slow.running());
  EXPECT_TRUE(other.running());
  EXPECT_EQ(t->live, 1) << "the stopped frame is gone at once";
  h.advance(0.5);
  EXPECT_EQ(t->runningSequences(), 1u);
  slow.stop();  // twice is harmless
  other.stop();
  EXPECT_EQ(t->live, 0);
  EXPECT_FALSE(engine::SequenceHandle{}.running());
}

TEST_F(SequenceTest, ASequenceStoppedFromWithinEndsAtItsFirstSuspension) {
  t->stopMe = t->startSequence(t->stopsItself());
  EXPECT_TRUE(t->stopMe.running());
  h.step();
  EXPECT_FALSE(t->stopMe.running());
  EXPECT_EQ(t->live, 0);
  h.advance(0.2);
  EXPECT_EQ(t->stamps, (std::vector<double>{-1, -2}));
}

TEST_F(SequenceTest, AwaitsASequenceATweenAndAConditionEachInTheFrameItEnds) {
  const std::uint64_t f0 = h.runtime().frameCount();
  t->startSequence(t->awaiting());
  EXPECT_EQ(t->stamps.size(), 1u);
  // The inner sequence ends 12 frames on (two waits of 0.1 s rounded up to whole frames), and the
  // one awaiting it goes on in that same frame though it comes first in the list.
  ASSERT_TRUE(h.runUntil([&] { return t->story.size() == 1; }, 30));
  EXPECT_EQ(t->story[0], f0 + 12);
  EXPECT_NEAR(t->stamps.back() - t->stamps.front(), 0.2, 1e-6);
  // The tween made in that frame counts no time there: 15 frames of 1/60 s later it is done.
  ASSERT_TRUE(h.runUntil([&] { return t->story.size() == 2; }, 30));
  EXPECT_EQ(t->story[1], f0 + 12 + 15);
  EXPECT_NEAR(h.find("A")->worldPosition().x, 300, 1e-3);
  h.step(5);
  EXPECT_EQ(t->story.size(), 2u);
  t->gate = true;
  h.step();
  EXPECT_EQ(t->story.size(), 3u);
  EXPECT_EQ(t->live, 0);
}

TEST_F(SequenceTest, AwaitingWhatHasAlreadyEndedGoesOnAtOnce) {
  // Each await here is on something already over: a sequence that returns without suspending, a
  // reference to no tween, and a condition true from the start. No frame is stepped, so reached
  // can only be 3 if none of them suspended.
  struct Quick : engine::ComponentOf<Quick> {
    ENGINE_COMPONENT(Quick)
    int reached = 0;
    engine::Sequence empty() { co_return; }
    engine::Sequence run() {
      co_await startSequence(empty());
      ++reached;
      co_await engine::TweenRef{};
      ++reached;
      co_await engine::until([] { return true; });
      ++reached;
    }
  };
  auto& q = h.find("A")->add<Quick>();
  q.startSequence(q.run());
  EXPECT_EQ(q.reached, 3);
}

TEST_F(SequenceTest, ScheduledCallsRunOnceAndCanBeCancelled) {
  int ran = 0;
  t->schedule(0.5, [&] { ++ran; });
  const auto cancelled = t->schedule(0.5, [&] { ran += 100; });
  t->cancelScheduled(cancelled);
  // One frame short of the delay, to catch a call that comes early.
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
