// The game in a web browser. The page mounts the browser's persistent storage before main runs
// (app/web/pre.js); main builds the game and hands one frame at a time to the browser's
// animation-frame callback, so nothing ever waits on the page's only thread.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_context.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/scenes/scenes.h"
#include "game/screens/main_scene.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"

namespace {

constexpr const char* kDataDir = "/glam";
constexpr const char* kAssetRoot = "/assets";

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// The store's file lives in memory until the page copies it to IndexedDB; a flush follows every
// write that landed, and the page queues one behind another already under way.
EM_JS(void, flushStoreToBrowser, (), { Module.glamStore.flush(); });
// clang-format on

extern "C" void glam_link_sdl_helpers();  // app/web/library.js

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// The page takes its loading screen away once the canvas shows the game.
EM_JS(void, reportFirstFrame, (), { if (Module.glamFirstFrame) Module.glamFirstFrame(); });
// A screen waits for the art behind the menu: the page shows its loading screen, with the
// download's progress, until the art has arrived; then it fetches the music.
EM_JS(void, reportWaitingForArt, (), { if (Module.glamWaitForArt) Module.glamWaitForArt(); });
EM_JS(void, reportArtArrived, (), { if (Module.glamArtArrived) Module.glamArtArrived(); });
// clang-format on

struct WebGame {
  engine::RealClock clock;
  engine::Assets assets{{kAssetRoot}};
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<app::GameContext> context;
  app::Options options;
  std::optional<app::Loop> loop;
  bool shown = false;
  bool awaitingArt = false;    // the art behind the menu has not arrived yet
  bool awaitingLater = false;  // the page's last download (the music) has not arrived yet
  bool waitingForArt = false;  // a screen waits for that art
};

// The browser calls back into the game from outside main, so the game outlives it here.
std::unique_ptr<WebGame> web;

// Screens drawn from the first download alone; any other waits for the art behind the menu
// (app/web/web.cmake), which never comes before the menu's first frame.
bool sceneFilesReady(std::string_view scene) {
  if (!web->awaitingArt || scene == game::kMainSceneName || scene == game::kLoadingSceneName ||
      scene == game::kSupportSceneName)
    return true;
  if (!web->waitingForArt) {
    web->waitingForArt = true;
    engine::logInfo("scene {} waits for its art to arrive", scene);
    reportWaitingForArt();
  }
  return false;
}

void frame() {
  if (web->awaitingArt && std::filesystem::exists(GLAM_ART_MARKER)) {
    web->awaitingArt = false;
    if (web->waitingForArt) engine::logInfo("the art has arrived: the screen that waited for it loads");
    web->waitingForArt = false;
    reportArtArrived();
  }
  if (web->awaitingLater && std::filesystem::exists(GLAM_LATER_MARKER)) {
    web->awaitingLater = false;
    web->platform->audio().awaitLaterFiles(false);
  }
  int status = 0;
  const bool going = web->loop->frame(status);
  // A game that starts put away (a phone held sideways) has drawn nothing yet.
  if (!web->shown && web->context->runtime().framesDrawn() > 0) {
    web->shown = true;
    reportFirstFrame();
  }
  // A page is closed by its tab, not by the game: stopping only ends the frame callbacks.
  if (!going) emscripten_cancel_main_loop();
}

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// "?seed=N" in the page's address replays a run's draws, as --seed does on the desktop; 0: none.
EM_JS(double, seedFromAddress, (), {
  var asked = new URLSearchParams(location.search).get('seed');
  return asked && /^[0-9]{1,15}$/.test(asked) ? Number(asked) : 0;
});
// clang-format on

std::uint64_t freshSeed() {
  if (const double asked = seedFromAddress(); asked > 0) return static_cast<std::uint64_t>(asked);
  std::random_device device;  // the browser's crypto.getRandomValues
  const std::uint64_t high = device(), low = device();
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return ((high << 32) | low) ^ now;
}

// Pictures the game wrote for the player live in the browser's storage only until they have
// been handed over: the last few of each kind are kept, so the storage does not grow by a
// picture or two with every match.
constexpr std::size_t kKeptPictures = 3;

bool isKeptPicture(const std::string& name, std::string_view prefix) {
  if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - 4, 4, ".png") != 0)
    return false;
  for (std::size_t i = prefix.size(); i < name.size() - 4; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Drops all but the newest few photos (ticks.png) and result cards (GlamDuel_ticks.png); true
// when any went. Names of one kind have as many digits, so their order is their age.
bool prunePictures(const std::filesystem::path& folder) {
  std::vector<std::string> photos, cards;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (isKeptPicture(name, "")) photos.push_back(name);
    else if (isKeptPicture(name, "GlamDuel_")) cards.push_back(name);
  }
  bool pruned = false;
  for (auto* names : {&photos, &cards}) {
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (std::size_t i = 0; i + kKeptPictures < names->size(); ++i) {
      if (std::filesystem::remove(folder / (*names)[i], error)) pruned = true;
      else engine::logWarning("an old picture {} could not be removed ({})", (*names)[i], error.message());
    }
  }
  return pruned;
}

// A photo of the screen goes to the player as the result card does (shared where the browser
// shares files, else downloaded); the card is handed over by the game itself.
void onPictureWritten(const std::filesystem::path& file, bool wholeFrame) {
  if (wholeFrame) web->platform->shareFile(file);
  if (prunePictures(file.parent_path())) engine::logInfo("older pictures removed from the browser's storage");
  flushStoreToBrowser();
}

}  // namespace

// What the page and its tests read from the running game. Strings returned stay valid until the
// next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glam_scene() {
  static std::string name;
  auto* scene = web && web->context ? web->context->runtime().currentScene() : nullptr;
  name = scene ? scene->name() : "";
  return name.c_str();
}

// The centre of an active object in design units (1080 x 1920, y up) as "x y", with " locked"
// added for a button that takes no press; empty when there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* glam_object_centre(const char* path) {
  static std::string out;
  out.clear();
  if (!web || !web->context) return out.c_str();
  engine::SceneObject* o = web->context->runtime().find(path);
  if (!o || !o->activeInHierarchy()) return out.c_str();
  const engine::Rect r = o->worldRect();
  out = std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2);
  if (auto* b = o->get<engine::Button>(); b && !b->isInteractable()) out += " locked";
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int glam_stored_int(const char* key, int defaultValue) {
  return web && web->context ? web->context->prefs().getInt(key, defaultValue) : defaultValue;
}

// Game time in seconds, frames run and frames drawn: what a test reads to see the game paused.
EMSCRIPTEN_KEEPALIVE double glam_game_time() { return web && web->context ? web->context->runtime().time() : 0.0; }
EMSCRIPTEN_KEEPALIVE double glam_frames_drawn() {
  return web && web->context ? static_cast<double>(web->context->runtime().framesDrawn()) : 0.0;
}

// The rival the last match drew: "name picture".
EMSCRIPTEN_KEEPALIVE const char* glam_rival() {
  static std::string out;
  const auto& level = game::MainScene::levelInfo;
  out = level.OpponentName + " " + std::to_string(level.SelectedOpponent);
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int glam_sound_on() {
  return web && web->context && game::isSwitchOn(web->context->prefs(), game::keys::soundStatus) ? 1 : 0;
}

}  // extern "C"

int main() {
  glam_link_sdl_helpers();
  web = std::make_unique<WebGame>();
  app::ContextConfig config;
  config.dataDir = kDataDir;
  config.assetRoots = {kAssetRoot};
  config.logToStderr = true;  // the browser's console
  config.logToFile = false;
  config.seed = freshSeed();

  engine::Settings early;
  if (auto defaults = web->assets.find("settings.ini")) early.loadFile(*defaults);
  engine::WindowOptions wo;
  wo.title = early.get("game_title", "Glam Duel");
  wo.renderer.fontPath = early.get("font");
  wo.renderer.displayFontPath = early.get("font_display");
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  wo.width = static_cast<int>(cssWidth);
  wo.height = static_cast<int>(cssHeight);
  std::string error;
  web->platform = engine::createSdlPlatform(web->assets, wo, error);
  if (!web->platform) {
    engine::logError("no canvas to draw on: {}", error);
    return 1;
  }
  // The music arrives behind the menu (app/web/web.cmake); the menu asks for it before then.
  web->awaitingLater = !std::filesystem::exists(GLAM_LATER_MARKER);
  if (web->awaitingLater) web->platform->audio().awaitLaterFiles(true);
  web->awaitingArt = true;  // until a frame finds its marker
  web->context = std::make_unique<app::GameContext>(*web->platform, web->clock, config);
  web->context->runtime().setSceneFilesReady(sceneFilesReady);
  web->context->prefs().onCommitted(flushStoreToBrowser);
  web->context->runtime().setPictureWrittenObserver(onPictureWritten);
  if (prunePictures(kDataDir)) flushStoreToBrowser();
  engine::logInfo("random seed {} (replay with ?seed={})", *config.seed, *config.seed);
  if (!app::enterFirstScene(*web->context, web->options, [] { web->context->runtime().frame(); })) return 1;
  web->loop.emplace(app::Loop{*web->context, web->options, std::nullopt});
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
