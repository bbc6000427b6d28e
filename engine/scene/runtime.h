#pragma once
// The runtime: scenes and their asynchronous loading, the frame loop, and the services every
// component reaches through it (platform, clock, store, assets, random, tweens, main-thread queue).
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/background_jobs.h"
#include "engine/core/clock.h"
#include "engine/core/cpu_time.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/motion/tweens.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_recorder.h"
#include "engine/scene/scene.h"

namespace engine {

class PreferencesStore;
class Assets;
class MailTransport;

struct LoadOperation {
  std::string sceneName;
  float progress = 0;  // 0 when begun, 0.9 once built, 1 when the scene has replaced the old one
  bool done = false;
  bool failed = false;  // unknown scene: done at once, current scene kept
  bool isDone() const { return done; }
};

using SceneBuilder = std::function<void(Scene&)>;

// Receives the frame's input events (the UI event system).
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  virtual void handleInput(const InputEvent& event) = 0;
};

struct DrawContext;

class Runtime {
 public:
  static constexpr float kDesignWidth = 1080;
  static constexpr float kDesignHeight = 1920;

  Runtime(Platform& platform, Clock& clock, PreferencesStore& prefs, Assets& assets, const Settings& settings,
          Random& random);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- scenes
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Begins loading; the scene replaces the current one (survivors excepted) over the next frames.
  std::shared_ptr<LoadOperation> loadScene(std::string_view name);
  // Builds and activates a scene at once, replacing the current one (start-up and tests).
  bool loadSceneNow(std::string_view name);
  // A registered scene built apart and never loaded (nothing in it wakes or runs), to read what it
  // will show; null for a name not registered.
  std::unique_ptr<Scene> buildApart(std::string_view name) { return build(name); }
  Scene* currentScene() const { return current_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Looks a path up in the current scene, then among the survivors.
  SceneObject* find(std::string_view path) const;
  bool loadPending() const { return !loads_.empty(); }
  // Whether a scene's files are all here. A build that fetches some of them after its first frame
  // (the browser) sets it: a load asked for before they have arrived waits, unbuilt, while the
  // current scene goes on. Asked once a frame while a load waits; unset, every scene is ready.
  void setSceneFilesReady(std::function<bool(std::string_view scene)> ready) { sceneFilesReady_ = std::move(ready); }

  // ---- the frame
  // However long a frame took (a stall, a debugger, a frozen tab), the game advances this much at most.
  static constexpr double kMaxFrameSeconds = 0.1;
  // A frame while the game is put away (Platform::putAway) only polls and drains the main-thread
  // queue: game time stands still, nothing ticks or is drawn, and the audio is suspended until
  // the frame that finds it back.
  void frame();
  bool pausedAway() const { return away_; }
  // Frames drawn so far (none while put away).
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  // Called at the end of every frame with what it cost (the frame-time log); null stops it.
  void setFrameTimesObserver(std::function<void(const FrameTimes&)> observer) { frameTimes_ = std::move(observer); }
  // The runtime owns what takes its input (the interface's event system, see EventSystem::ensure);
  // a new one replaces and frees the old, null leaves input unhandled.
  void setInputHandler(std::unique_ptr<InputHandler> handler) { input_ = std::move(handler); }
  // Input from a script or a test, handled in the input step after the platform's own events,
  // as a player's would be: one pointer event a frame (a press and its release land in different
  // frames), text and keys along with it.
  void injectInput(InputEvent event) { injected_.push_back(std::move(event)); }
  // A pointer event at a design-space point, with the window position the platform would report.
  void injectPointer(InputEvent::Type type, Vec2 at, int pointerId = 0);
  InputHandler* inputHandler() const { return input_.get(); }
  // Writes the frame as drawn at the end of this frame; `done` hears whether the file was written.
  void requestScreenshot(std::filesystem::path file, std::function<void(bool)> done = {}) {
    screenshots_.push_back({std::move(file), true, {}, std::move(done)});
  }
  // The frame as the screen shows it (its own scale, its own rasters: nothing is drawn again),
  // read back at the end of this frame and written on a worker; `done` hears, on the main
  // thread and in a later frame, whether the file was written (whole: never half a file).
  void requestPhoto(std::filesystem::path file, std::function<void(bool)> done = {}) {
    screenshots_.push_back({std::move(file), true, {}, std::move(done), true});
  }
  // Draws only `root` and what lies below it into a picture of its own at the end of this frame,
  // before the frame itself is drawn, at the screen's scale from the rasters the renderer has, and
  // writes it on a worker as requestPhoto does. A root whose own flag is off (under active parents)
  // is shown for the picture only.
  void requestCapture(std::filesystem::path file, Handle<SceneObject> root, std::function<void(bool)> done = {}) {
    screenshots_.push_back({std::move(file), false, std::move(root), std::move(done), true});
  }
  // Told of every picture file written (screenshots with `wholeFrame`, captures without), after
  // whoever asked for it has heard: the browser build hands photos to the player with it.
  void setPictureWrittenObserver(std::function<void(const std::filesystem::path&, bool wholeFrame)> observer) {
    pictureWritten_ = std::move(observer);
  }
  // The persistent data folder (the store, the log, saved pictures); empty when none was given.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  void setClearColor(Color c) { clear_ = c; }
  // While `cover` is active (a window over the screen), what is drawn before it is drawn as it
  // was in the first frame of the hold, so the renderer sees the same opening frame after frame;
  // decorations under it pause. A press, a key or a text input draws it afresh once (it may have
  // changed what lies under). Covers stack: the latest active one holds.
  void holdDrawingUnder(SceneObject& cover);
  void releaseDrawingUnder(const SceneObject& cover);
  // What is held is drawn afresh this frame (something under the cover is known to move).
  void redrawHeld() { heldStale_ = true; }
  // The draw calls standing in for what the current cover hides; empty when nothing is held.
  std::size_t heldDrawCalls() const { return held_.holds() ? held_.heldCalls() : 0; }

  // ---- services
  Platform& platform() const { return platform_; }
  Clock& clock() const { return clock_; }
  PreferencesStore& prefs() const { return prefs_; }
  Assets& assets() const { return assets_; }
  const Settings& settings() const { return settings_; }
  Random& random() const { return random_; }
  Tweens& tweens() { return tweens_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  BackgroundJobs& background() { return background_; }
  // Null where the build carries no way to send mail.
  const std::shared_ptr<MailTransport>& mailTransport() const { return mailTransport_; }
  void setMailTransport(std::shared_ptr<MailTransport> transport) { mailTransport_ = std::move(transport); }

  // ---- used by scene objects and components
  void queueStart(Component& c);
  void queueDestroy(SceneObject& o);
  ScheduledCallId schedule(Component& owner, double seconds, std::function<void()> fn);
  void cancelScheduled(ScheduledCallId id);
  void cancelScheduledOf(const Component& owner);
  void moveToPersistent(SceneObject& o);

 private:
  struct ScheduledCall {
    ScheduledCallId id;
    Handle<Component> owner;
    double due;
    std::function<void()> fn;
  };
  void collectActive(SceneObject& o, std::vector<Component*>& out);
  void runStarts();
  void runScheduled();
  void stepLoads();
  void completeLoad(LoadOperation& op, std::unique_ptr<Scene> built);
  void flushDestroyed();
  void takeDown(SceneObject& o);
  void render();
  std::unique_ptr<Scene> build(std::string_view name);

  Platform& platform_;
  Clock& clock_;
  PreferencesStore& prefs_;
  Assets& assets_;
  const Settings& settings_;
  Random& random_;
  Tweens tweens_;
  MainThreadQueue mainThread_;
  BackgroundJobs background_{mainThread_};
  std::shared_ptr<MailTransport> mailTransport_;
  std::unique_ptr<InputHandler> input_;
  std::deque<InputEvent> injected_;

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Scene> persistent_;
  struct PendingLoad {
    std::shared_ptr<LoadOperation> op;
    std::unique_ptr<Scene> built;
  };
  std::vector<PendingLoad> loads_;
  std::function<bool(std::string_view)> sceneFilesReady_;
  std::vector<std::unique_ptr<Scene>> retired_;  // replaced scenes, freed at the end of the frame

  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<SceneObject>> destroyQueue_;
  std::vector<ScheduledCall> scheduled_;
  ScheduledCallId nextScheduledId_ = 1;
  std::vector<Component*> frameComponents_;
  struct PictureRequest {
    std::filesystem::path file;
    bool wholeFrame;
    Handle<SceneObject> root;  // what a capture draws
    std::function<void(bool)> done;
    bool asShown = false;  // read back as drawn and written on a worker
  };
  // Hands what was just drawn to a worker to write; false where it cannot be read back (then
  // nothing was asked, and `req` is untouched).
  bool writeShownLater(PictureRequest& req);
  std::vector<PictureRequest> screenshots_;
  std::function<void(const std::filesystem::path&, bool)> pictureWritten_;
  std::vector<Handle<SceneObject>> covers_;
  const SceneObject* heldCover_ = nullptr;  // the cover the held calls were recorded under
  bool heldStale_ = false;
  DrawRecorder held_;
  std::filesystem::path dataFolder_;

  double time_ = 0;
  double deltaTime_ = 0;
  double lastClock_ = -1;
  std::uint64_t frameCount_ = 0;
  std::uint64_t framesDrawn_ = 0;
  bool away_ = false;
  std::function<void(const FrameTimes&)> frameTimes_;
  double presentWall_ = 0, presentCpu_ = 0;  // the last frame's present, when frames are timed
  bool quit_ = false;
  Color clear_{0, 0, 0, 1};
};

}  // namespace engine
