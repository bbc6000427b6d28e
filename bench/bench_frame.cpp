// The frame tick of a busy scene: 1,000 objects, 100 running tweens, 50 suspended sequences.
#include <benchmark/benchmark.h>

#include "engine/core/settings.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/runtime.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"

namespace {

// Gives the tick a trivial amount of work, so the measured cost is mostly the runtime's own
// dispatch.
struct Spinner : engine::ComponentOf<Spinner> {
  ENGINE_COMPONENT(Spinner)
  float angle = 0;
  void onTick() override { angle += 0.01f; }
};

struct Waiter : engine::ComponentOf<Waiter> {
  ENGINE_COMPONENT(Waiter)
  engine::Sequence forever() {
    // At 60 frames a second one wait spans 60,000 frames, so a sequence is nearly always suspended
    // rather than resuming.
    for (;;) co_await engine::wait(1000.0);
  }
  void onStart() override { startSequence(forever()); }
};

void BM_FrameTick(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::HeadlessPlatform platform(clock);
  auto prefs = engine::PreferencesStore::openInMemory();
  engine::Assets assets({});
  engine::Settings settings;
  engine::Random random;
  engine::Runtime runtime(platform, clock, *prefs, assets, settings, random);
  runtime.registerScene("Busy", [](engine::Scene& s) {
    // 100 groups with 9 items each make 100 + 900 = 1,000 objects, the scene root not counted.
    // Each group gets one Spinner, the first 50 also a Waiter.
    for (int g = 0; g < 100; ++g) {
      auto& group = s.create("Group" + std::to_string(g));
      for (int i = 0; i < 9; ++i) {
        auto& o = group.addChild("Item" + std::to_string(i));
        if (i == 0) o.add<Spinner>();
        if (i == 1 && g < 50) o.add<Waiter>();
      }
    }
  });
  runtime.loadSceneNow("Busy");
  // One frame runs untimed, keeping first-frame work out of the figures.
  clock.advance(1.0 / 60);
  runtime.frame();
  auto& root = runtime.currentScene()->root();
  auto restartTweens = [&] {
    // A million seconds is 60 million frames, so the tweens should outlast the measurement.
    for (std::size_t g = 0; g < 100; ++g)
      runtime.tweens().move(*root.child(g), {static_cast<float>(g), 500, 0}, 1e6).setEase(engine::Ease::Linear);
  };
  restartTweens();
  for (auto _ : state) {
    clock.advance(1.0 / 60);
    runtime.frame();
  }
  // Written by hand: change it together with the loops that build the scene. The tween count is
  // read from the runtime.
  state.counters["objects"] = 1000;
  state.counters["tweens"] = static_cast<double>(runtime.tweens().activeCount());
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace
