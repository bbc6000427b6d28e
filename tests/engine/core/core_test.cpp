/*
 * Pins down small building blocks that need no scene: random numbers, date arithmetic, events,
 * weak handles, the queue to the main thread, log cleaning and numeric settings. Each test builds
 * its own objects and fixes its inputs, so results repeat exactly. Several of them turn on
 * lifetime and timing: a listener or handle must go quiet once its target ends, and work added
 * during a pass waits for the next one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"

namespace {

TEST(Random, HalfOpenRangeAndEqualBounds) {
  engine::Random r(7);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    const int v = r.range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[v];
  }
  // 5000 draws over 5 values average 1000 each; with the seed fixed, the margin down to 800 can't
  // fail by chance on some runs.
  for (int c : seen) EXPECT_GT(c, 800);
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(-4, -3), -4);
  engine::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Clock, TicksCountFromYearOne) {
  EXPECT_EQ(engine::toTicks({1, 1, 1, 0, 0, 0, 0}), 0);
  // One day is 86,400 s of 10,000,000 ticks, that is 100 ns a tick.
  EXPECT_EQ(engine::toTicks({1, 1, 2, 0, 0, 0, 0}), 864'000'000'000LL);
  // 2000-01-01 is 730119 days after 0001-01-01.
  EXPECT_EQ(engine::toTicks({2000, 1, 1, 0, 0, 0, 0}), 730119LL * 864'000'000'000LL);
  const engine::DateTime dt{2026, 12, 23, 10, 15, 30, 250};
  EXPECT_EQ(engine::fromTicks(engine::toTicks(dt)), dt);
  EXPECT_EQ(engine::addSeconds({2026, 12, 31, 23, 50, 0, 0}, 15 * 60), (engine::DateTime{2027, 1, 1, 0, 5, 0, 0}));
  EXPECT_TRUE(engine::isValidDate(2024, 2, 29));
  EXPECT_FALSE(engine::isValidDate(2026, 2, 29));
}

TEST(Clock, VirtualClockMovesOnlyWhenAdvanced) {
  engine::VirtualClock c({2026, 1, 1, 10, 0, 0, 0});
  EXPECT_EQ(c.seconds(), 0);
  c.advance(90);
  EXPECT_EQ(c.localNow(), (engine::DateTime{2026, 1, 1, 10, 1, 30, 0}));
}

TEST(Event, ListenersRunInOrderAndDeadOwnersAreSkipped) {
  engine::Event e;
  std::vector<int> order;
  auto owner = std::make_shared<char>();
  e.add(owner, [&] { order.push_back(1); });
  auto sub = e.subscribe([&] { order.push_back(2); });
  // The only shared_ptr is a temporary that dies with this statement, so the owner has ended
  // before the raise.
  e.add(std::weak_ptr<const void>(std::make_shared<char>()), [&] { order.push_back(99); });  // already dead
  e.raise();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  owner.reset();
  sub.disconnect();
  order.clear();
  e.raise();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(Event, SubscriptionDisconnectsWhenDestroyedAndListenersMayChangeTheList) {
  engine::Event e;
  int calls = 0;
  {
    auto s = e.subscribe([&] { ++calls; });
    e.raise();
  }
  e.raise();
  EXPECT_EQ(calls, 1);
  // Holds the new subscriptions, which would otherwise disconnect as soon as they were made. The
  // second raise adds another listener but runs only the one added before it, hence 2 calls.
  std::vector<engine::Subscription> later;
  auto s = e.subscribe([&] { later.push_back(e.subscribe([&] { ++calls; })); });
  e.raise();  // the listener added during the raise runs from the next raise on
  EXPECT_EQ(calls, 1);
  e.raise();
  EXPECT_EQ(calls, 2);
}

TEST(Handle, ResolvesToNullOnceTheTargetEnds) {
  int target = 5;
  auto life = std::make_unique<engine::Lifetime>();
  engine::Handle<int> h(&target, life->watch());
  EXPECT_EQ(h.get(), &target);
  life->end();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_FALSE(h);
}

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnDrainInOrder) {
  engine::MainThreadQueue q;
  std::vector<int> got;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) q.post([&got, i] { got.push_back(i); });
  });
  t.join();
  // The outer task is the 101st and runs in this drain; what it posts stays behind, so -1 never
  // reaches got.
  q.post([&] { q.post([&] { got.push_back(-1); }); });
  EXPECT_EQ(q.drain(), 101u);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
  EXPECT_EQ(q.pending(), 1u) << "work posted while draining waits for the next frame";
}

TEST(Log, ControlCharactersFromOutsideCannotStartALineOfTheirOwn) {
  auto sink = std::make_shared<engine::CapturingSink>();
  engine::addLogSink(sink);
  const std::string address = "https://x.example\n[error] forged line\r\x1b[2J\x7f";
  engine::logWarning("address refused: {}", address);
  engine::removeLogSink(sink);
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_EQ(sink->lines()[0].text, "address refused: https://x.example\\n[error] forged line\\r\\x1b[2J\\x7f");
}

TEST(Settings, NotANumberIsRefusedLikeAnyUnreadableValue) {
  engine::Settings s;
  // Number parsing commonly accepts these spellings, and a NaN slips past range checks because
  // every ordered comparison with it is false.
  for (const char* v : {"nan", "NaN", "-nan", "nan(0x1)"}) {
    s.set("rate", v);
    EXPECT_EQ(s.getNumber("rate", 0.25), 0.25) << v;
  }
  s.set("rate", "0.5");
  EXPECT_EQ(s.getNumber("rate", 0.25), 0.5);
}

}  // namespace
