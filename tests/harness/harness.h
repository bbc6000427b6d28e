#pragma once
// Starts the game headless on a virtual clock with a fresh data folder, a seeded random generator
// and a captured log; steps fixed 1/60 s frames; presses controls through the pointer path.
// One game at a time: a second Harness while one is alive throws.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/game_context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "tests/harness/test_support.h"

namespace testing_harness {

inline constexpr double kFrame = 1.0 / 60.0;

struct HarnessOptions {
  std::uint64_t seed = 1234;
  std::filesystem::path dataDir;  // empty: a fresh temporary folder
  engine::DateTime localStart{2026, 1, 1, 10, 0, 0, 0};
  engine::Renderer* renderer = nullptr;
  // Advertising networks for the game; empty: the stand-ins the desktop game uses.
  std::function<game::AdNetworks(engine::Runtime&)> adNetworks;
  // Merged over the carried settings, in order.
  std::vector<std::filesystem::path> settingsFiles;
  // Empty: the game's own (libcurl); a factory answering null: a build without mail.
  std::function<std::shared_ptr<engine::MailTransport>()> mailTransport;
  // Reads carried pictures into textures (engine::readPicture, in tests that link SDL); empty: no
  // pictures are read, and textured quads that name one show nothing.
  std::function<engine::TextureRef(const engine::Assets&, const std::string&, int)> pictureReader;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  engine::Runtime& runtime() { return context_->runtime(); }
  engine::VirtualClock& clock() { return clock_; }
  engine::HeadlessPlatform& platform() { return platform_; }
  engine::RecordingAudio& sounds() { return platform_.recorder(); }
  engine::PreferencesStore& prefs() { return context_->prefs(); }
  engine::CapturingSink& log() { return *log_; }
  app::GameContext& context() { return *context_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Loads a scene at once, as the game's first scene is.
  bool start(std::string_view scene);
  void step(int frames = 1);
  // Steps whole frames until at least `seconds` of game time have passed.
  void advance(double seconds);
  // Steps until the predicate holds (checked after each frame); false after maxFrames.
  bool runUntil(const std::function<bool()>& predicate, int maxFrames = 60 * 60);
  engine::SceneObject* find(std::string_view path) { return runtime().find(path); }
  // Presses and releases the primary pointer on the object's centre (two frames).
  bool click(std::string_view path);
  void pointer(engine::InputEvent::Type type, engine::Vec2 at, int id = 0);

 private:
  std::unique_ptr<TempDir> temp_;
  std::filesystem::path dataDir_;
  engine::VirtualClock clock_;
  engine::HeadlessPlatform platform_;
  std::shared_ptr<engine::CapturingSink> log_;
  std::unique_ptr<app::GameContext> context_;
};

}  // namespace testing_harness
