#include "app/sdl/run_game.h"

#include <chrono>
#include <future>
#include <iostream>
#include <random>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/frame_log.h"
#include "app/frame_loop.h"
#include "app/game_context.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/screen_fit.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 10.0;
// Under the data folder: pictures rasterised on this machine, kept for the next launch.
constexpr const char* kRasterFolder = "rasters";

std::uint64_t entropySeed() {
  std::random_device device;
  const std::uint64_t high = device(), low = device();
  // Mixed with the clock, where a random device is only a fixed sequence.
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return ((high << 32) | low) ^ (now * 0x9e3779b97f4a7c15ull);
}

#if defined(__GLIBC__)
// How a window's allocator gives memory back, told after each frame.
class WindowHeap {
 public:
  void frame(const engine::Scene* scene) {
    // Pictures are large blocks made and freed by the hundred: each gets its own mapping, given
    // back when freed (left to itself the allocator raises this bound to the largest block freed
    // so far and keeps freed pictures in its heaps, some 10 MB). Only once the first frame is
    // shown: mapping each of its pictures' blocks afresh costs the launch some 5 ms of a core.
    // Not headless: there the software renderer takes a frame-sized scratch block for every
    // scaled draw, and mapping each one afresh costs a third more drawing time.
    if (!mapping_) mapping_ = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    // What the heaps hold free stays counted to the process until it is given back. A screen
    // change frees the old screen's pictures, and a second later those the new one made ahead and
    // did not show: some 3 to 6 MiB, handed back once each screen has settled (a millisecond).
    if (scene != scene_) {
      scene_ = scene;
      frames_ = 0;
    }
    if (++frames_ == kSettledFrames) malloc_trim(0);
  }

 private:
  static constexpr int kSettledFrames = 90;
  bool mapping_ = false;
  const engine::Scene* scene_ = nullptr;
  int frames_ = 0;
};
#else
class WindowHeap {
 public:
  void frame(const engine::Scene*) {}
};
#endif

}  // namespace

int runGame(const Options& options, const std::filesystem::path& executable) {
  // Inputs that cannot be used stop the start before anything else is said.
  if (!checkSettingsFiles(options)) return 2;
  std::optional<ScriptRunner> script;
  if (!loadScript(options, script)) return 2;
  FrameLog frameLog;
  if (!options.frameLog.empty()) {
    std::string error;
    if (!frameLog.open(options.frameLog, error)) {
      std::cerr << "glam-duel: frame log " << error << "\n";
      return 2;
    }
  }
  ContextConfig config;
  // Before the data folder: a start that cannot play makes none.
  config.assetRoots = defaultAssetRoots(executable);
  if (config.assetRoots.empty()) {
    std::cerr << "glam-duel: no game data: "
              << (executable.parent_path() / ".." / "share" / "glam-duel").lexically_normal().string()
              << " is missing\n";
    return 1;
  }
  config.dataDir = options.dataDir.empty() ? engine::sdlPreferencePath() : options.dataDir;
  if (config.dataDir.empty()) {
    std::cerr << "no data folder: give one with --data-dir DIR\n";
    return 2;
  }
  config.settingsFiles = options.settingsFiles;
  config.reportWritesFd = options.reportWritesFd;
  config.logToStderr = false;
  config.logToFile = false;
  RunLog log(config.dataDir, true, true);
  // Every launch draws afresh; the seed goes into the log so a player's run can be replayed.
  const std::uint64_t seed = options.seed ? *options.seed : entropySeed();
  config.seed = seed;
  engine::logInfo("random seed {} (replay with --seed {})", seed, seed);

  int status = 0;
  if (options.headless) {
    engine::VirtualClock clock;
    engine::HeadlessPlatform platform(clock);
    platform.setKeepRecords(false);
    std::unique_ptr<engine::Renderer> offscreen;
    GameContext context(platform, clock, config);
    engine::Assets& assets = context.assets();
    platform.setPictureReader(
        [&assets](const std::string& path, int width) { return engine::readPicture(assets, path, width); });
    // Drawing costs time; only a run that wants pictures, or times its frames, pays for it.
    if (!options.screenshot.empty() || (script && script->takesScreenshots()) || !options.frameLog.empty()) {
      engine::RendererOptions ro;
      ro.fontPath = context.settings().get("font");
      ro.displayFontPath = context.settings().get("font_display");
      ro.rasterFolder = config.dataDir / kRasterFolder;
      offscreen = engine::createOffscreenRenderer(context.assets(), ro, options.width, options.height);
      platform.setRenderer(offscreen.get());
      if (options.width > 0) platform.setPixelsPerUnit(engine::fitLetterbox(options.width, options.height).scale);
    }
    frameLog.attach(context.runtime());
    if (!enterFirstScene(context, options, [&] {
          clock.advance(kFrame);
          context.runtime().frame();
        }))
      return 1;
    Loop loop{context, options, std::move(script)};
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    while (clock.seconds() + 1e-9 < seconds || (loop.script && !options.seconds)) {
      clock.advance(kFrame);
      if (!loop.frame(status)) break;
    }
    if (status == 0) finish(context, options);
    platform.setRenderer(nullptr);
    return status;
  }

  engine::RealClock clock;
  // A first launch makes the store, durably, waiting on the disk; making the window's renderer
  // takes longer still, mostly on one core, so the store opens beside it.
  auto opening = std::async(std::launch::async,
                            [file = config.dataDir / kStoreFileName] { return engine::PreferencesStore::open(file); });
  config.store = [&opening] { return opening.get(); };
  // The window's assets are found the same way; the context is made once the platform exists.
  engine::Assets assets(config.assetRoots);
  engine::Settings early;
  if (auto defaults = assets.find("settings.ini")) early.loadFile(*defaults);
  for (const auto& f : config.settingsFiles) early.loadFile(f);
  engine::WindowOptions wo;
  wo.title = early.get("game_title", "Glam Duel");
  wo.width = options.width;
  wo.height = options.height;
  wo.renderer.fontPath = early.get("font");
  wo.renderer.displayFontPath = early.get("font_display");
  wo.renderer.rasterFolder = config.dataDir / kRasterFolder;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, wo, error);
  if (!platform) {
    std::cerr << "glam-duel: no window could be opened (" << error
              << "); to run without a display use --headless, with --seconds S and --screenshot FILE to see a frame\n";
    return 1;
  }
  GameContext context(*platform, clock, config);
  frameLog.attach(context.runtime());
  if (!enterFirstScene(context, options, [&] { context.runtime().frame(); })) return 1;
  Loop loop{context, options, std::move(script)};
  auto next = std::chrono::steady_clock::now();
  WindowHeap heap;
  while (!options.seconds || clock.seconds() < *options.seconds) {
    if (!loop.frame(status)) break;
    heap.frame(context.runtime().currentScene());
    // Present may not wait for the display; keep to about 60 frames a second regardless. Put
    // away, the game only listens for its return, a few times a second.
    next += platform->putAway() ? std::chrono::microseconds(100000) : std::chrono::microseconds(16667);
    const auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  if (status == 0) finish(context, options);
  platform->closeWindow();
  return status;
}

}  // namespace app
