// Whole frames (logic and drawing, offscreen at 1080 x 1920) of the dress-up screen's judging while
// the scores count up and while the twenty gems fly to the counter. Each frame's time is kept; the median and the
// 99th percentile are reported as counters (milliseconds).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/runtime.h"
#include "game/competition/competition.h"
#include "game/screens/main_scene.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kScene = "MakeupScene";
constexpr const char* kJudging = "Canvas";

struct BenchGame {
  fs::path dir;
  engine::VirtualClock clock;
  engine::HeadlessPlatform platform{clock};
  std::unique_ptr<app::GameContext> context;
  std::unique_ptr<engine::Renderer> renderer;

  BenchGame() {
    std::string pattern = (fs::temp_directory_path() / "glam-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    app::ContextConfig config;
    config.dataDir = dir;
    config.assetRoots = app::defaultAssetRoots({});
    config.logToStderr = false;
    config.logToFile = false;
    context = std::make_unique<app::GameContext>(platform, clock, config);
    renderer = engine::createOffscreenRenderer(context->assets(), {});
    platform.setRenderer(renderer.get());
    context->runtime().loadSceneNow("MainScene");
    run(0.5);
  }
  ~BenchGame() {
    platform.setRenderer(nullptr);
    context.reset();
    renderer.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  engine::Runtime& runtime() { return context->runtime(); }
  void frame() {
    clock.advance(kFrame);
    runtime().frame();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) frame();
  }
  game::Competition& comp() { return *runtime().find(kJudging)->get<game::Competition>(); }
  // A fresh screen with the player in the first item of every category (the opponent dressed by
  // its own draw), submitted.
  void submitDressed() {
    runtime().loadSceneNow(kScene);
    run(0.5);
    auto& items = comp().Player_AllItems_ForScore;
    std::string category;
    for (auto& item : items) {
      if (!item || !item->parent() || item->parent()->name() == category) continue;
      category = item->parent()->name();
      item->setActive(true);
    }
    comp().Click_Submit();
  }
  // ... played up to the first tick of the count.
  void toCounting() {
    submitDressed();
    run(6.05);
  }
  // ... judged to the reward panel, the collect pressed.
  void toFlight() {
    submitDressed();
    auto* collect = runtime().find("Canvas/Panel_LoseOrWin/GemsCollect");
    for (int i = 0; i < 60 * 60 && !collect->activeInHierarchy(); ++i) frame();
    comp().GetGems();
  }
};

void report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

template <typename Prepare, typename Running>
void measure(benchmark::State& state, Prepare prepare, Running running) {
  BenchGame game;
  std::vector<double> ms;
  prepare(game);
  for (auto _ : state) {
    if (!running(game)) {
      state.PauseTiming();
      prepare(game);
      state.ResumeTiming();
    }
    const auto begin = std::chrono::steady_clock::now();
    game.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  report(state, ms);
}

// The same screen while the player dresses, for comparison: what the screen costs without the judging.
void BM_DressUpFrame(benchmark::State& state) {
  measure(state,
          [](BenchGame& g) {
            g.runtime().loadSceneNow(kScene);
            g.run(0.5);
          },
          [](BenchGame&) { return true; });
}
BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_JudgingCountFrame(benchmark::State& state) {
  measure(state, [](BenchGame& g) { g.toCounting(); },
          [](BenchGame& g) { return g.runtime().find("Canvas/ScoreWindow")->activeSelf(); });
}
BENCHMARK(BM_JudgingCountFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_GemFlightFrame(benchmark::State& state) {
  double flown = 0;
  measure(state,
          [&](BenchGame& g) {
            g.toFlight();
            flown = 0;
          },
          [&](BenchGame&) {
            flown += kFrame;
            return flown < 4.3;
          });
}
BENCHMARK(BM_GemFlightFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
