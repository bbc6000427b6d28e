#include "tests/harness/harness.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "game/scenes/scenes.h"

namespace testing_harness {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "glam-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions options) : clock_(options.localStart), platform_(clock_, options.renderer) {
  if (options.dataDir.empty()) {
    temp_ = std::make_unique<TempDir>();
    dataDir_ = temp_->path();
  } else {
    dataDir_ = options.dataDir;
  }
  engine::sharedRandom().seed(options.seed);
  game::resetProcessStatics();
  log_ = std::make_shared<engine::CapturingSink>();
  engine::addLogSink(log_);
  app::ContextConfig config;
  config.dataDir = dataDir_;
  config.assetRoots = app::defaultAssetRoots({});
  config.logToStderr = std::getenv("GLAM_TEST_LOG") != nullptr;
  config.adNetworks = options.adNetworks;
  context_ = std::make_unique<app::GameContext>(platform_, clock_, config);
  engine::Assets& assets = context_->assets();
  platform_.setPictureReader([&assets](const std::string& path, int width) { return engine::readPicture(assets, path, width); });
}

Harness::~Harness() {
  context_.reset();
  engine::removeLogSink(log_);
}

bool Harness::start(std::string_view scene) { return runtime().loadSceneNow(scene); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_.advance(kFrame);
    runtime().frame();
  }
}

void Harness::advance(double seconds) {
  const double target = clock_.seconds() + seconds - 1e-9;
  while (clock_.seconds() < target) step();
}

bool Harness::runUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    step();
    if (predicate()) return true;
  }
  return false;
}

void Harness::pointer(engine::InputEvent::Type type, engine::Vec2 at, int id) {
  engine::InputEvent e;
  e.type = type;
  e.position = at;
  e.pointerId = id;
  platform_.inject(e);
}

bool Harness::click(std::string_view path) {
  engine::SceneObject* o = find(path);
  if (!o || !o->activeInHierarchy()) return false;
  const engine::Rect r = o->worldRect();
  const engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  pointer(engine::InputEvent::Type::PointerDown, c);
  pointer(engine::InputEvent::Type::PointerUp, c);
  step(2);
  return true;
}

}  // namespace testing_harness
