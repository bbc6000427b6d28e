/*
 * Builds a headless game on a virtual clock and drives it frame by frame. Construction prepares
 * the data folder, the process statics and the log sink before the game context, and destruction
 * takes the context down first. Time passes through step(), which moves the clock before running
 * the frame; advance(), runUntil() and click() build on it.
 */
#include "tests/harness/harness.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "game/scenes/scenes.h"

namespace testing_harness {
namespace {
// The game keeps process-wide statics (its single instances, the match state), so two games alive
// at once would share them and each other's input.
int liveGames = 0;
}  // namespace

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "glam-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal here instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions options) : clock_(options.localStart), platform_(clock_, options.renderer) {
  if (liveGames > 0)
    throw std::logic_error("Harness: a second game was started while another is alive; end the first one first");
  ++liveGames;
  if (options.dataDir.empty()) {
    temp_ = std::make_unique<TempDir>();
    dataDir_ = temp_->path();
  } else {
    dataDir_ = options.dataDir;
  }
  // Has to come before the context is built, or the new game would start with the previous one's
  // state.
  game::resetProcessStatics();
  log_ = std::make_shared<engine::CapturingSink>();
  // Added before the context exists, so messages from start-up are captured too.
  engine::addLogSink(log_);
  app::ContextConfig config;
  config.dataDir = dataDir_;
  config.assetRoots = app::defaultAssetRoots({});
  config.logToStderr = std::getenv("GLAM_TEST_LOG") != nullptr;
  config.adNetworks = options.adNetworks;
  config.settingsFiles = options.settingsFiles;
  config.mailTransport = options.mailTransport;
  config.seed = options.seed;
  context_ = std::make_unique<app::GameContext>(platform_, clock_, config);
  if (options.pictureReader) {
    // The reader borrows the context's assets, so it can be installed only once the context
    // exists.
    const engine::Assets& assets = context_->assets();
    platform_.setPictureReader([&assets, read = options.pictureReader](const std::string& path, int width) {
      return read(assets, path, width);
    });
  }
}

Harness::~Harness() {
  // The context goes while the sink still listens, so shutdown messages are captured.
  context_.reset();
  engine::removeLogSink(log_);
  --liveGames;
}

bool Harness::start(std::string_view scene) { return runtime().loadSceneNow(scene); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_.advance(kFrame);
    runtime().frame();
  }
}

void Harness::advance(double seconds) {
  // The small allowance absorbs rounding: sixty additions of 1/60 may end just below 1.0, and
  // advance(1.0) would then run an extra frame.
  const double target = clock_.seconds() + seconds - 1e-9;
  while (clock_.seconds() < target) step();
}

bool Harness::runUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Steps before asking, so a predicate that already holds still costs one frame.
    step();
    if (predicate()) return true;
  }
  return false;
}

void Harness::pointer(engine::InputEvent::Type type, engine::Vec2 at, int id) { runtime().injectPointer(type, at, id); }

bool Harness::click(std::string_view path) {
  engine::SceneObject* o = find(path);
  if (!o || !o->activeInHierarchy()) return false;
  const engine::Rect r = o->worldRect();
  const engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  // Press and release are both injected before a frame runs; the two steps afterwards let the game
  // handle them.
  pointer(engine::InputEvent::Type::PointerDown, c);
  pointer(engine::InputEvent::Type::PointerUp, c);
  step(2);
  return true;
}

}  // namespace testing_harness
