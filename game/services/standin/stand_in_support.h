#pragma once
// What both stand-in networks share: their settings, a clock of pending actions stepped on the
// game's time, a hidden persistent object that steps it and holds the ad panels, and a thread
// that delivers reports off the main thread the way phone SDKs do.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace engine {
class MainThreadQueue;
class Runtime;
class SceneObject;
class Settings;
}  // namespace engine

namespace game::standin {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

namespace keys {
inline constexpr const char* kLoadSeconds = "ads.standin.load_seconds";
inline constexpr const char* kFillRate = "ads.standin.fill_rate";
inline constexpr const char* kShowErrorRate = "ads.standin.show_error_rate";
inline constexpr const char* kRetrySeconds = "ads.standin.retry_seconds";
}  // namespace keys

struct Config {
  double loadSeconds = 1.5;     // from a load request to loaded or failed
  double fillRate = 0.8;        // share of loads that bring an ad
  double showErrorRate = 0.05;  // share of second-network shows that fail at once
  double retrySeconds = 10;     // the second network tries an unfilled placement again after this
  // Out-of-range values are logged and replaced by the defaults.
  static Config fromSettings(const engine::Settings& settings);
};

// Texts the stand-ins report and show.
namespace text {
inline constexpr const char* kNoFill = "No fill";
inline constexpr const char* kMissingAdUnit = "Missing ad unit id";
inline constexpr const char* kMissingGameId = "Missing game id";
inline constexpr const char* kNotInitialized = "Not initialized";
}  // namespace text

// Runs reports in order on one worker thread; where the platform has no threads, on the main
// thread at the next frame. Pending reports are dropped when it ends; the worker is joined.
class ReportThread {
 public:
  explicit ReportThread(engine::MainThreadQueue& mainThread);
  ~ReportThread();
  ReportThread(const ReportThread&) = delete;
  ReportThread& operator=(const ReportThread&) = delete;
  void run(std::function<void()> report);
  // Blocks until every report handed over so far has been delivered.
  void waitIdle();

 private:
  void loop();
  engine::MainThreadQueue& mainThread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

// Steps its owner every frame from a hidden persistent object; destroys that object once the
// owner has gone.
class StandInTicker : public engine::ComponentOf<StandInTicker> {
 public:
  ENGINE_COMPONENT(StandInTicker)
  std::weak_ptr<const void> owner;
  std::function<void()> step;

 protected:
  void onTick() override;
};

// Actions due at a game time, run on the main thread by the ticker.
class Host {
 public:
  Host(engine::Runtime& runtime, std::string objectName);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  engine::Runtime& runtime() const { return runtime_; }
  const Config& config() const { return config_; }
  // Runs `action` once `seconds` of game time have passed (at the earliest in the next frame).
  void after(double seconds, std::function<void()> action);
  // True with probability `p`, drawn from the game's random generator.
  bool chance(double p) const;
  // The persistent object that steps this host and holds its panels; made on first use.
  // `lifeToken` says when the owner has gone.
  engine::SceneObject& overlay(std::weak_ptr<const void> lifeToken);
  void step();
  std::size_t pendingActions() const { return actions_.size(); }

 private:
  struct Action {
    double due;
    std::function<void()> fn;
  };
  engine::Runtime& runtime_;
  std::string objectName_;
  Config config_;
  std::vector<Action> actions_;
  engine::Handle<engine::SceneObject> overlay_;
};

}  // namespace game::standin
