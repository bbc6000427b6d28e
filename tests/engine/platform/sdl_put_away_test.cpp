// The game in a real SDL window (SDL's offscreen driver) on the virtual clock: hidden, minimised
// or sent to the background, it stops its clock, suspends its audio device and draws nothing;
// brought back, it goes on where it stood.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <string>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "game/scenes/scenes.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Window ID 1 is the first window SDL makes in the process, the same one the test looks up, so the
// event reaches the game only while its window is that first one.
void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.windowID = 1;
  SDL_PushEvent(&e);
}

void pushAppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  // SDL copies the event into its queue, so a local variable is enough.
  SDL_PushEvent(&e);
}

// One way of leaving and the matching way back. Plain function pointers suffice because the
// lambdas capture nothing; those that push events ignore the window.
struct Away {
  const char* how;
  void (*leave)(SDL_Window*);
  void (*back)(SDL_Window*);
};

TEST(SdlPutAway, AHiddenMinimisedOrBackgroundedWindowPausesClockAudioAndDrawingAndResumesInPlace) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform_test::TempDir data;
  app::ContextConfig config;
  config.dataDir = data.path();
  config.assetRoots = app::defaultAssetRoots({});
  config.logToStderr = false;
  config.logToFile = false;
  config.seed = 5;
  game::resetProcessStatics();
  platform_test::LogCapture log;
  engine::Assets assets(config.assetRoots);
  engine::WindowOptions options;
  options.width = 270;
  options.height = 480;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, options, error);
  if (!platform) GTEST_SKIP() << "no window here: " << error;
  auto* audio = dynamic_cast<engine::sdl::SdlAudio*>(&platform->audio());
  ASSERT_NE(audio, nullptr);
  // Without an audio device the suspend checks are skipped, while the clock and drawing checks
  // still run.
  const bool sound = audio->available();
  engine::VirtualClock clock;
  {
    // The context uses the platform by reference, so this block ends its life before the platform
    // is reset below.
    app::GameContext context(*platform, clock, config);
    auto& runtime = context.runtime();
    ASSERT_TRUE(runtime.loadSceneNow("MainScene"));
    // The clock moves before each frame runs, so every frame sees exactly one kFrame of new time.
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        clock.advance(kFrame);
        runtime.frame();
      }
    };
    step(30);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);

    const Away ways[] = {
        {"hidden", [](SDL_Window* w) { SDL_HideWindow(w); }, [](SDL_Window* w) { SDL_ShowWindow(w); }},
        {"minimised", [](SDL_Window*) { pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
         [](SDL_Window*) { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
        {"in the background", [](SDL_Window*) { pushAppEvent(SDL_APP_DIDENTERBACKGROUND); },
         [](SDL_Window*) { pushAppEvent(SDL_APP_DIDENTERFOREGROUND); }},
    };
    for (const auto& way : ways) {
      SCOPED_TRACE(way.how);
      // Read afresh for each way, since the same game runs through all three and its time and
      // frame count keep growing.
      const double gameTime = runtime.time();
      const auto drawn = runtime.framesDrawn();
      way.leave(window);
      // Ten seconds pass on the virtual clock; if they were counted, the game time would be off by
      // 10.
      step(10 * 60);
      EXPECT_TRUE(runtime.pausedAway());
      EXPECT_DOUBLE_EQ(runtime.time(), gameTime) << "the game clock stopped";
      EXPECT_EQ(runtime.framesDrawn(), drawn) << "nothing drawn while away";
      if (sound) {
        EXPECT_TRUE(audio->deviceSuspended()) << "the device mixes nothing while away";
      }

      way.back(window);
      // A single frame must both notice the return and draw, adding one kFrame and not the ten
      // seconds missed.
      step(1);
      EXPECT_FALSE(runtime.pausedAway());
      EXPECT_NEAR(runtime.time(), gameTime + kFrame, 1e-9) << "the time away is not counted";
      EXPECT_EQ(runtime.framesDrawn(), drawn + 1);
      if (sound) {
        EXPECT_FALSE(audio->deviceSuspended());
      }
      step(5);
      // One frame on return plus these five makes six, or 0.1 seconds past the time at which the
      // game was left.
      EXPECT_NEAR(runtime.time(), gameTime + 6 * kFrame, 1e-9);
    }
    // One line for each of the three ways, however many frames were spent away.
    EXPECT_EQ(log.count(engine::LogLevel::Info, "put away: the game is paused"), 3);
  }
  // Reset by hand so that the platform is gone before the driver setting is removed.
  platform.reset();
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
