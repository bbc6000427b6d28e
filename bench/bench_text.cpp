// Text during an animation, drawn offscreen at 1080 x 1920: the frames of the match window's
// pop-in on the menu from a fresh renderer (no text block made yet, the pictures kept by an
// earlier launch), and how many text blocks they render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/ui/button.h"

namespace {

using bench_game::Clock;
using bench_game::scratchFolder;
// The menu of a game on a kept data folder, half a second in.
using Menu = bench_game::Game;

void BM_MatchWindowPopIn(benchmark::State& state) {
  // The pictures are kept in the data folder by a first run, as on a player's later launches,
  // so what is timed is mostly the text.
  const std::filesystem::path data = scratchFolder();
  {
    Menu warm(data);
    if (auto* start = warm.context->runtime().find("Canvas/StartButton"); start && start->get<engine::Button>())
      warm.context->events().selectAndClick(*start->get<engine::Button>());
    for (int i = 0; i < 30; ++i) warm.step();
  }
  std::vector<double> ms;
  std::uint64_t renders = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = std::make_unique<Menu>(data);
    auto* start = menu->context->runtime().find("Canvas/StartButton");
    if (!start || !start->get<engine::Button>()) {
      state.SkipWithError("no start button on the menu");
      return;
    }
    menu->context->events().selectAndClick(*start->get<engine::Button>());
    const auto before = engine::textStats(*menu->renderer);
    state.ResumeTiming();
    // The pop-in and a few frames after it settles.
    for (int i = 0; i < 30; ++i) {
      const auto t0 = Clock::now();
      menu->step();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.PauseTiming();
    renders += engine::textStats(*menu->renderer).renders - before.renders;
    frames += 30;
    menu.reset();
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return bench_game::quantile(ms, q); };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["max_ms"] = ms.back();
  state.counters["text_renders_per_frame"] =
      static_cast<double>(renders) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
}
BENCHMARK(BM_MatchWindowPopIn)->Unit(benchmark::kMillisecond)->Iterations(5);

// A label whose text changes every frame (a score counting up): each frame lays out, renders and
// draws one new block, here with the shadow and outline of the game's titles.
void BM_CountingOutlinedLabel(benchmark::State& state) {
  engine::Assets assets{app::defaultAssetRoots({})};
  auto renderer = engine::createOffscreenRenderer(assets, {});
  engine::TextStyle style;
  style.size = 96;
  style.face = engine::FontFace::Display;
  style.color = engine::Color::rgb(0xfff0c0);
  engine::TextDecoration d;
  d.shadowColor = engine::Color{0.1f, 0, 0.2f, 0.6f};
  d.shadowOffset = {3, -3};
  d.outlineColor = engine::Color::rgb(0x4a1050);
  d.outlineWidth = 3;
  int score = 0;
  for (auto _ : state) {
    renderer->beginFrame(engine::Color::rgb(0x3a5060));
    renderer->drawDecoratedText(std::to_string(1000 + ++score) + " points", {140, 800, 800, 200}, style, d);
    renderer->endFrame();
  }
  state.counters["text_renders"] = static_cast<double>(engine::textStats(*renderer).renders);
}
BENCHMARK(BM_CountingOutlinedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
