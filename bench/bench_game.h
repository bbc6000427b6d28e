#pragma once
// The real game over an offscreen 1080 x 1920 renderer and a virtual clock, for the benchmarks
// that time its frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "game/dressup/makeup_scene.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/scenes/scenes.h"
#include "game/state/catalogue_categories.h"

namespace bench_game {

using Clock = std::chrono::steady_clock;
inline constexpr double kFrame = 1.0 / 60.0;

inline std::filesystem::path scratchFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "glam-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

// The game over an offscreen renderer and a virtual clock.
struct Game {
  std::filesystem::path data;
  bool ownsData = true;  // a scratch folder, removed with the game
  engine::Assets assets{app::defaultAssetRoots({})};
  std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(assets, {});
  engine::VirtualClock clock;
  engine::HeadlessPlatform platform{clock, renderer.get()};
  std::unique_ptr<app::GameContext> context;

  Game() : Game(scratchFolder(), true, 0.3) {}
  // On a data folder the caller keeps (and removes), so a later game finds what an earlier one kept.
  explicit Game(std::filesystem::path folder, double settle = 0.5) : Game(std::move(folder), false, settle) {}
  Game(std::filesystem::path folder, bool owns, double settle) : data(std::move(folder)), ownsData(owns) {
    game::resetProcessStatics();
    app::ContextConfig config;
    config.dataDir = data;
    config.assetRoots = app::defaultAssetRoots({});
    config.logToStderr = false;
    config.logToFile = false;
    context = std::make_unique<app::GameContext>(platform, clock, config);
    runtime().loadSceneNow(game::kMainSceneName);
    advance(settle);
  }
  ~Game() {
    context.reset();
    std::error_code ec;
    if (ownsData) std::filesystem::remove_all(data, ec);
  }
  engine::Runtime& runtime() { return context->runtime(); }
  void step() {
    clock.advance(kFrame);
    runtime().frame();
  }
  void advance(double seconds) {
    const double until = clock.seconds() + seconds - 1e-9;
    while (clock.seconds() < until) step();
  }
  engine::SceneObject& find(const std::string& path) { return *runtime().find(path); }
  game::MakeupScene& ms() { return *find("MakeupScene").get<game::MakeupScene>(); }

  // The dress-up screen with an item on in every category (the opponent dresses itself).
  void enterDressed() {
    runtime().loadSceneNow(game::kMakeupSceneName);
    step();
    for (const auto& c : game::kCatalogueCategories) {
      ms().ShowScrollView(*find("Canvas/ScrollContainer/Scroll_" + std::string(c.id)).get<engine::ScrollView>());
      const std::string item =
          "Canvas/ScrollContainer/Scroll_" + std::string(c.id) + "/Content/Item_" + game::itemSlug(c.items[2]);
      context->events().selectAndClick(*find(item).get<engine::Button>());
    }
    ms().ShowScrollView(*find("Canvas/ScrollContainer/Scroll_Dress").get<engine::ScrollView>());
    // The opponent shown, as during the judging, so both characters are drawn.
    find("Canvas/Stage/Opponent_Character").get<engine::CanvasGroup>()->alpha = 1;
    advance(1.0);
  }
};

// Frame times of `frames` frames, with `restart` called whenever the motion has ended.
// The q-quantile (0..1) of frame times sorted from the shortest.
inline double quantile(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

inline void measureFrames(benchmark::State& state, Game& g, const std::function<bool()>& moving,
                          const std::function<void()> restart) {
  std::vector<double> ms;
  const auto before = engine::spriteStats(*g.renderer);
  for (auto _ : state) {
    if (!moving()) restart();
    const auto t0 = Clock::now();
    g.step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return quantile(ms, q); };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  const auto after = engine::spriteStats(*g.renderer);
  state.counters["rasterised"] = static_cast<double>(after.rasterisations - before.rasterisations);
  state.counters["texture_MB"] = static_cast<double>(after.textureBytes) / (1 << 20);
}

}  // namespace bench_game
