/*
 * Runs one whole game session, in a window or headless, and gives back the process exit status.
 * runGame settles the data folder, log sinks, seed and script first, then builds the platform and
 * clock and, over them, the GameContext. Both modes enter the first scene and repeat Loop::frame
 * until it returns false or the time is up, but the headless clock moves only when advanced by
 * hand. The exit screenshot and tree dump are made only while the status is still 0.
 */
#include "app/app.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include "app/game_context.h"
#include "app/script.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/event_system.h"

namespace app {
namespace {

// Headless game time moves by this much a frame, so the default 10 seconds come to 600 frames.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 10.0;
// Another first scene is entered as if from the menu: the menu's first start brings up the sound
// manager and advertising that every screen expects, then the asked scene replaces it.
constexpr double kBootSeconds = 0.25;
constexpr std::string_view kFirstScene = "MainScene";

bool enterFirstScene(GameContext& context, const Options& options, const std::function<void()>& frame) {
  auto& runtime = context.runtime();
  // The menu itself needs no boot, and a name the runtime does not know goes straight to
  // loadSceneNow, whose answer is returned.
  if (options.scene == kFirstScene || !runtime.hasScene(options.scene)) return runtime.loadSceneNow(options.scene);
  if (!runtime.loadSceneNow(kFirstScene)) return false;
  // The wait is measured in game time, so the frame callback has to move the clock or the loop
  // below would not end. At 60 frames a second it lasts about 15 frames.
  const double until = runtime.time() + kBootSeconds;
  while (runtime.time() < until) frame();
  return runtime.loadSceneNow(options.scene);
}

// Prints a parent before its children, depth first, in child order.
void dumpObject(const engine::SceneObject& o, std::ostream& out) {
  out << o.path() << "  " << (o.activeSelf() ? "active" : "inactive");
  for (const auto& c : o.components()) out << "  " << c->typeName();
  out << "\n";
  for (std::size_t i = 0; i < o.childCount(); ++i) dumpObject(*o.child(i), out);
}

// Borrows the context and options, which must both outlive it, but owns the script.
struct Loop {
  GameContext& context;
  const Options& options;
  std::optional<ScriptRunner> script;

  // One frame with the script's step before it; false when the game should stop.
  bool frame(int& status) {
    auto& runtime = context.runtime();
    if (script) {
      const auto s = script->update(runtime, context.events());
      if (s == ScriptRunner::Status::Failed) {
        std::cerr << script->error() << "\n";
        engine::logError("{}", script->error());
        status = 1;
        return false;
      }
      // With a time limit given, a finished script leaves the game running until that limit.
      // Without one it asks to quit, and the frame below still runs once, so the last step takes
      // effect.
      if (s == ScriptRunner::Status::Finished && !options.seconds) {
        script.reset();
        runtime.quit();
      }
    }
    runtime.frame();
    return !runtime.quitRequested();
  }
};

void finish(GameContext& context, const Options& options) {
  auto& runtime = context.runtime();
  if (!options.screenshot.empty()) {
    // The request needs a frame to be carried out, so one more is run. The virtual clock is not
    // advanced for it.
    runtime.requestScreenshot(options.screenshot);
    runtime.frame();
  }
  if (options.dumpTree) {
    if (auto* scene = runtime.currentScene()) dumpTree(*scene, std::cout);
    dumpTree(runtime.persistentScene(), std::cout);
  }
}

}  // namespace

// The scene's root is not printed itself; the listing starts at its children.
void dumpTree(const engine::Scene& scene, std::ostream& out) {
  const auto& root = scene.root();
  for (std::size_t i = 0; i < root.childCount(); ++i) dumpObject(*root.child(i), out);
}

// Status 2 means the run could not be set up from its options (no data folder, unusable script); 1
// means the window, the first scene or a script step failed.
int runGame(const Options& options, const std::filesystem::path& executable) {
  ContextConfig config;
  config.dataDir = options.dataDir.empty() ? engine::sdlPreferencePath() : options.dataDir;
  if (config.dataDir.empty()) {
    std::cerr << "no data folder: give one with --data-dir DIR\n";
    return 2;
  }
  config.settingsFiles = options.settingsFiles;
  config.assetRoots = defaultAssetRoots(executable);
  // The RunLog below already covers the whole run, platform start-up included. If the context
  // added its own sinks too, lines would be logged twice.
  config.logToStderr = false;
  config.logToFile = false;
  RunLog log(config.dataDir, true, true);
  if (options.seed) engine::sharedRandom().seed(*options.seed);

  std::optional<ScriptRunner> script;
  if (!options.script.empty()) {
    std::string error;
    // Loaded before any platform exists, so a bad script ends the run without a window being
    // opened.
    script = ScriptRunner::load(options.script, error);
    if (!script) {
      std::cerr << error << "\n";
      return 2;
    }
  }

  int status = 0;
  if (options.headless) {
    // The clock and platform are declared before the context, which works on references to them,
    // so they are destroyed after it.
    engine::VirtualClock clock;
    engine::HeadlessPlatform platform(clock);
    std::unique_ptr<engine::Renderer> offscreen;
    GameContext context(platform, clock, config);
    engine::Assets& assets = context.assets();
    platform.setPictureReader([&assets](const std::string& path, int width) { return engine::readPicture(assets, path, width); });
    // Drawing costs time; only a run that wants pictures pays for it.
    if (!options.screenshot.empty() || !options.script.empty()) {
      engine::RendererOptions ro;
      ro.fontPath = context.settings().get("font");
      offscreen = engine::createOffscreenRenderer(context.assets(), ro);
      platform.setRenderer(offscreen.get());
    }
    if (!enterFirstScene(context, options, [&] {
          // Nothing else moves the virtual clock; without this the boot wait would never end.
          clock.advance(kFrame);
          context.runtime().frame();
        }))
      return 1;
    Loop loop{context, options, std::move(script)};
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    // The small margin absorbs rounding: 600 additions of 1/60 may land just under 10 and would
    // otherwise cost a 601st frame. Boot frames count towards the limit. A script without a time
    // limit may run past the default.
    while (clock.seconds() + 1e-9 < seconds || (loop.script && !options.seconds)) {
      clock.advance(kFrame);
      if (!loop.frame(status)) break;
    }
    if (status == 0) finish(context, options);
    // The platform outlives the offscreen renderer, so its pointer is cleared before the renderer
    // is destroyed.
    platform.setRenderer(nullptr);
    return status;
  }

  engine::RealClock clock;
  // The window's assets are found the same way; the context is made once the platform exists.
  engine::Assets assets(config.assetRoots);
  // The title and font are needed before the context can exist, so the settings are read here in
  // the same order the context uses: defaults first, then each named file.
  engine::Settings early;
  if (auto defaults = assets.find("settings.ini")) early.loadFile(*defaults);
  for (const auto& f : config.settingsFiles) early.loadFile(f);
  engine::WindowOptions wo;
  wo.title = early.get("game_title", "Glam Duel");
  wo.renderer.fontPath = early.get("font");
  std::string error;
  auto platform = engine::createSdlPlatform(assets, wo, error);
  if (!platform) {
    std::cerr << "glam-duel: no window could be opened (" << error
              << "); to run without a display use --headless, with --seconds S and --screenshot FILE to see a frame\n";
    return 1;
  }
  GameContext context(*platform, clock, config);
  if (!enterFirstScene(context, options, [&] { context.runtime().frame(); })) return 1;
  Loop loop{context, options, std::move(script)};
  auto next = std::chrono::steady_clock::now();
  while (!options.seconds || clock.seconds() < *options.seconds) {
    if (!loop.frame(status)) break;
    // Present may not wait for the display; keep to about 60 frames a second regardless.
    next += std::chrono::microseconds(16667);
    const auto now = std::chrono::steady_clock::now();
    // Deadlines follow a fixed schedule, so a sleep that overshoots by 2 ms shortens the next one
    // instead of adding up. After a slow frame the schedule restarts from now: a 40 ms frame puts
    // the next deadline near 56.7 ms, with no burst of frames to catch up.
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  if (status == 0) finish(context, options);
  return status;
}

}  // namespace app
