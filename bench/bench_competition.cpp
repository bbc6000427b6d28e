// Whole frames (logic and drawing, offscreen at 1080 x 1920) of the dress-up screen's judging while
// the scores count up and while the twenty gems fly to the counter. Each frame's time is kept; the median and the
// 99th percentile are reported as counters (milliseconds).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "engine/core/memory_use.h"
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
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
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
  measure(
      state,
      [](BenchGame& g) {
        g.runtime().loadSceneNow(kScene);
        g.run(0.5);
      },
      [](BenchGame&) { return true; });
}
BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_JudgingCountFrame(benchmark::State& state) {
  measure(
      state, [](BenchGame& g) { g.toCounting(); },
      [](BenchGame& g) { return g.runtime().find("Canvas/ScoreWindow")->activeSelf(); });
}
BENCHMARK(BM_JudgingCountFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_GemFlightFrame(benchmark::State& state) {
  double flown = 0;
  measure(
      state,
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

// The process's peak resident memory since the last reset (Linux's VmHWM), 0 where unknown.
std::size_t peakSinceReset() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  std::size_t kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %zu kB", &kb) == 1) break;
  std::fclose(f);
  return kb * 1024;
}

// The result screen's photo and share: the frame that asks (it reads the frame back and hands it
// to a worker, or draws the card once and does the same), and the memory they add, while held
// and once the file is written. The workers' encoding is waited for outside the timing.
void measurePicture(benchmark::State& state, bool share) {
  BenchGame game;
  game.toFlight();
  game.run(5.6);
  auto& comp = game.comp();
  // A first picture of each kind, untimed: what stays after it is what every later one costs too.
  auto once = [&] {
    if (share) comp.Click_Share();
    else comp.Click_Camera();
    game.frame();
    if (share) game.frame();  // the share's sequence asks at the end of the next frame
    game.runtime().background().waitAll();
    game.frame();
  };
  // The peak is counted from here (Linux: writing 5 to clear_refs resets the process's peak).
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
  const std::size_t start = engine::residentBytes();
  once();
  state.counters["first_peak_added_MiB"] =
      (static_cast<double>(peakSinceReset()) - static_cast<double>(start)) / (1 << 20);
  std::vector<double> ms;
  double heldMiB = 0, keptMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = engine::residentBytes();
    if (share) {
      comp.Click_Share();
      game.frame();
    } else {
      comp.Click_Camera();
    }
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    game.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    state.PauseTiming();
    heldMiB =
        std::max(heldMiB, (static_cast<double>(engine::residentBytes()) - static_cast<double>(before)) / (1 << 20));
    game.runtime().background().waitAll();
    game.frame();
    keptMiB =
        std::max(keptMiB, (static_cast<double>(engine::residentBytes()) - static_cast<double>(before)) / (1 << 20));
    state.ResumeTiming();
  }
  report(state, ms);
  state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["held_MiB"] = heldMiB;
  state.counters["kept_MiB"] = keptMiB;
}

void BM_PhotoFrame(benchmark::State& state) { measurePicture(state, false); }
BENCHMARK(BM_PhotoFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShareFrame(benchmark::State& state) { measurePicture(state, true); }
BENCHMARK(BM_ShareFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
