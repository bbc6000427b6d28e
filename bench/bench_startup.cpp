// The real game headless, drawn offscreen at 1080 x 1920: a cold start (the game context made,
// the menu built and its first frame drawn) and the switch from the menu to the versus screen (from
// the frame that begins the load to the end of the first frame that draws the new screen).
// Argument 1: the rasters made at build time and those a previous launch kept are there; 0: none,
// every picture is rasterised (a first launch without build-time rasters).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_context.h"
#include "engine/core/clock.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/scenes/scenes.h"
#include "game/screens/new_match.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path scratchFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "glam-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

// Asset folders without the build's generated rasters: each root's art, but "rasters/" found nowhere.
std::vector<std::filesystem::path> rootsWithoutRasters(const std::filesystem::path& scratch) {
  std::vector<std::filesystem::path> roots;
  int n = 0;
  for (const auto& root : app::defaultAssetRoots({})) {
    if (!std::filesystem::exists(root / "rasters")) {
      roots.push_back(root);
      continue;
    }
    // A mirror of the root's entries but its rasters.
    const auto mirror = scratch / ("root" + std::to_string(n++));
    std::filesystem::create_directories(mirror);
    for (const auto& entry : std::filesystem::directory_iterator(root))
      if (entry.path().filename() != "rasters")
        std::filesystem::create_symlink(entry.path(), mirror / entry.path().filename());
    roots.push_back(mirror);
  }
  return roots;
}

struct Game {
  std::filesystem::path scratch = scratchFolder();
  std::filesystem::path data;
  std::vector<std::filesystem::path> roots;
  std::unique_ptr<engine::Assets> assets;
  std::unique_ptr<engine::Renderer> renderer;
  engine::VirtualClock clock;
  std::unique_ptr<engine::HeadlessPlatform> platform;
  std::unique_ptr<app::GameContext> context;

  // `kept`: rasters of the build and of earlier launches are used (the data folder `keptData`).
  Game(bool kept, const std::filesystem::path& keptData) {
    data = kept ? keptData : scratch / "data";
    roots = kept ? app::defaultAssetRoots({}) : rootsWithoutRasters(scratch);
    assets = std::make_unique<engine::Assets>(roots);
  }
  // Everything up to the menu's first drawn frame.
  void start(bool kept) {
    game::resetProcessStatics();
    engine::RendererOptions options;
    if (kept) options.rasterFolder = data / "rasters";
    renderer = engine::createOffscreenRenderer(*assets, options);
    platform = std::make_unique<engine::HeadlessPlatform>(clock, renderer.get());
    app::ContextConfig config;
    config.dataDir = data;
    config.assetRoots = roots;
    config.logToStderr = false;
    config.logToFile = false;
    config.seed = 11;
    context = std::make_unique<app::GameContext>(*platform, clock, config);
    context->runtime().loadSceneNow(game::kMainSceneName);
    step();
  }
  ~Game() {
    context.reset();
    platform.reset();
    renderer.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  engine::Runtime& runtime() { return context->runtime(); }
  void click(const std::string& path) {
    context->events().selectAndClick(*runtime().find(path)->get<engine::Button>());
  }
  void step() {
    clock.advance(kFrame);
    context->runtime().frame();
  }
};

// A data folder that a launch through the menu and the versus screen has filled.
std::filesystem::path keptDataFolder() {
  static const std::filesystem::path folder = [] {
    const auto f = scratchFolder();
    Game g(true, f);
    g.start(true);
    for (int i = 0; i < 30; ++i) g.step();
    game::drawMatchOpponent(g.runtime().random());
    g.runtime().loadScene(game::kVSSceneName);
    for (int i = 0; i < 30; ++i) g.step();
    return f;
  }();
  return folder;
}

void BM_ColdStartToFirstMenuFrame(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  const auto keptData = keptDataFolder();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>(kept, keptData);
    state.ResumeTiming();
    g->start(kept);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstMenuFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

// As a player gets there: the match window opened and played until its Start button shows, then
// pressed. Second argument 0: the window's preparing of the versus screen switched off, for comparison.
void BM_SceneSwitchMenuToVersus(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  const bool prepare = state.range(1) != 0;
  const auto keptData = keptDataFolder();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>(kept, keptData);
    g->start(kept);
    for (int i = 0; i < 30; ++i) g->step();
    g->click("Canvas/StartButton");
    if (!prepare) g->runtime().find("Canvas/NewMatch/PrepareVersus")->setActive(false);
    engine::SceneObject* start = g->runtime().find("Canvas/NewMatch/Window/Start_Button");
    while (!start->activeInHierarchy()) g->step();
    g->step();
    // The window's seconds pass faster on the virtual clock: what it made ahead off the frame is
    // given the time it has in a real launch.
    engine::finishSettling(*g->renderer);
    state.ResumeTiming();
    g->click("Canvas/NewMatch/Window/Start_Button");
    do g->step();
    while (g->runtime().currentScene()->name() != game::kVSSceneName);
    state.PauseTiming();
    // What the picture cache holds once the versus screen is drawn: the menu's pictures are gone.
    state.counters["texture_MB"] = static_cast<double>(engine::spriteStats(*g->renderer).textureBytes) / (1 << 20);
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneSwitchMenuToVersus)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(7);

}  // namespace
