// Whole frames (logic and drawing, offscreen at 1080 x 1920) of the judging while the scores count
// up and while the twenty gems fly to the counter. Each frame's time is kept; the median and the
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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/competition/competition.h"
#include "game/screens/main_scene.h"
#include "game/scenes/authoring.h"
#include "game/scenes/competition_stage.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kScene = "JudgingBench";

// A dress-up screen stand-in: both characters drawn from the carried body art, each wearing a
// dozen judged pictures, with the judging's stage on top.
void buildBenchScene(engine::Scene& scene) {
  namespace a = game::authoring;
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  auto& bg = a::image(canvas, "BG", "dressup/bg_0.svg", {0, 0}, {1080, 1920});
  auto& stage = a::place(canvas, "Stage", {0, 0}, {1080, 1920});
  auto figure = [&](const char* name, int body, engine::Vec2 at) -> engine::SceneObject& {
    auto& f = a::place(stage, name, at, {500, 1250});
    a::image(f, "Body", "dressup/body_" + std::to_string(body) + ".svg", {0, 0}, {500, 1250});
    a::image(f, "Hair", "dressup/hair_" + std::to_string(body) + ".svg", {0, 0}, {500, 1250});
    return f;
  };
  auto& opponent = figure("Opponent_Character", 1, {265, -40});
  auto& player = figure("Player_Character", 0, {-128, 40});
  auto& gems = a::image(canvas, "Gems", "ui/gem_counter.svg", {375, 840}, {290, 110}).object();
  a::label(gems, "Text", "0", {35, 2}, {160, 90}, 54);
  auto& gemsIn = a::place(canvas, "GemsInPos", {375, 840}, {10, 10});
  auto& submit = a::button(canvas, "BtnSubmit", "dressup/button_submit.svg", {0, -835}, {520, 160}, {}, "SUBMIT", 72);
  game::CompetitionStageLinks links;
  links.player = &player;
  links.opponent = &opponent;
  links.submit = &submit;
  links.gems = &gems;
  links.gemsInPos = &gemsIn;
  links.background = &bg;
  links.leftPos = {-265, -40};
  links.rightPos = {265, -40};
  links.centerPos = {0, -40};
  auto& c = game::buildCompetitionStage(canvas, links);
  for (auto* f : {&player, &opponent}) {
    auto& list = f == &player ? c.Player_AllItems_ForScore : c.Opponent_AllItems_ForScore;
    for (int i = 0; i < 12; ++i) {
      auto& img = a::image(*f, "Bench Item", "ui/sparkle.svg", {-150.0f + 25.0f * static_cast<float>(i), 500}, {80, 80});
      list.push_back(img.object().handle());
    }
  }
}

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
    context->runtime().registerScene(kScene, buildBenchScene);
    context->runtime().loadSceneNow("MainScene");
    run(0.5);
    // Every bench item is worth 50: 51 ticks, 5.1 s of counting each.
    game::MainScene::GameData = {{"Bench Item", false, 50, 0}};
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
  game::Competition& comp() { return *runtime().find("Canvas")->get<game::Competition>(); }
  // A fresh screen, submitted, and played up to the first tick of the count.
  void toCounting() {
    runtime().loadSceneNow(kScene);
    run(0.5);
    comp().Click_Submit();
    run(6.2);
  }
  // A fresh screen judged to the reward panel, the collect pressed.
  void toFlight() {
    game::MainScene::GameData = {{"Bench Item", false, 0, 0}};
    runtime().loadSceneNow(kScene);
    run(0.5);
    comp().Click_Submit();
    run(6.0 + 12 * 0.1 + 1.0 + 12 * 0.1 + 6.6);
    comp().GetGems();
    game::MainScene::GameData = {{"Bench Item", false, 50, 0}};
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

// The same screen before the submit, for comparison: what drawing the dressed screen costs alone.
void BM_DressedScreenFrame(benchmark::State& state) {
  measure(state,
          [](BenchGame& g) {
            g.runtime().loadSceneNow(kScene);
            g.run(0.5);
          },
          [](BenchGame&) { return true; });
}
BENCHMARK(BM_DressedScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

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
