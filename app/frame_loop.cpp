/*
 * Holds the steps of a run that need no particular platform: checking the named files, entering
 * the first scene, running frames and finishing. It moves no clock itself, so the caller advances
 * time in the frame callback and around Loop::frame. Failures in the script or settings files are
 * printed to stderr and returned as false.
 */
#include "app/frame_loop.h"

#include <iostream>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "game/screens/new_match.h"

namespace app {
namespace {

// Booting through the menu for a moment gives every other screen the sound and ads it expects.
constexpr double kBootSeconds = 0.25;
constexpr std::string_view kFirstScene = "MainScene";

void dumpObject(const engine::SceneObject& o, std::ostream& out) {
  out << o.path() << "  " << (o.activeSelf() ? "active" : "inactive");
  for (const auto& c : o.components()) out << "  " << c->typeName();
  out << "\n";
  for (std::size_t i = 0; i < o.childCount(); ++i) dumpObject(*o.child(i), out);
}

}  // namespace

bool enterFirstScene(GameContext& context, const Options& options, const std::function<void()>& frame) {
  auto& runtime = context.runtime();
  if (options.scene == kFirstScene || !runtime.hasScene(options.scene)) return runtime.loadSceneNow(options.scene);
  if (!runtime.loadSceneNow(kFirstScene)) return false;
  // Counted in game time, so the callback must let the clock move on or this would never be
  // reached.
  const double until = runtime.time() + kBootSeconds;
  while (runtime.time() < until) frame();
  // Drawn from the runtime's generator after the boot and before the asked scene loads. The early
  // return above skips this draw.
  game::drawMatchOpponent(runtime.random());
  return runtime.loadSceneNow(options.scene);
}

// Writes status only when the script fails, so the caller must set it beforehand. A failed step
// also skips that frame.
bool Loop::frame(int& status) {
  auto& runtime = context.runtime();
  if (script) {
    const auto s = script->update(runtime);
    if (s == ScriptRunner::Status::Failed) {
      std::cerr << script->error() << "\n";
      engine::logError("{}", script->error());
      status = 1;
      return false;
    }
    // A given time limit outlasts the script; otherwise the quit is requested here and one last
    // frame still runs.
    if (s == ScriptRunner::Status::Finished && !options.seconds) {
      script.reset();
      runtime.quit();
    }
  }
  runtime.frame();
  return !runtime.quitRequested();
}

void finish(GameContext& context, const Options& options) {
  auto& runtime = context.runtime();
  if (!options.screenshot.empty()) {
    runtime.requestScreenshot(options.screenshot);
    // Carries out the screenshot request just made.
    runtime.frame();
  }
  if (options.dumpTree) {
    if (auto* scene = runtime.currentScene()) dumpTree(*scene, std::cout);
    dumpTree(runtime.persistentScene(), std::cout);
  }
}

void dumpTree(const engine::Scene& scene, std::ostream& out) {
  const auto& root = scene.root();
  for (std::size_t i = 0; i < root.childCount(); ++i) dumpObject(*root.child(i), out);
}

// Without a script option it succeeds and leaves the optional untouched, so true does not mean
// that a script is present.
bool loadScript(const Options& options, std::optional<ScriptRunner>& script) {
  if (options.script.empty()) return true;
  std::string error;
  script = ScriptRunner::load(options.script, error);
  if (!script) {
    std::cerr << error << "\n";
    return false;
  }
  return true;
}

// Only readability is tested and the text is thrown away. GameContext loads the same files later
// without checking a result, so a bad one has to be stopped here, at the first found.
bool checkSettingsFiles(const Options& options) {
  for (const auto& file : options.settingsFiles) {
    std::string error;
    if (!engine::readTextFile(file, error)) {
      std::cerr << "glam-duel: settings file " << error << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace app
