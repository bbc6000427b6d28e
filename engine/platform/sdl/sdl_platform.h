#pragma once
// The real platform over SDL2: a window, pointer and touch input, SDL2_mixer audio, and SDL's
// renderer; plus a software renderer without a window for headless screenshots.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/storage/assets.h"

namespace engine {

struct RendererOptions {
  std::string fontPath;      // empty: found among Debian's fonts
  std::string boldFontPath;  // empty: the bold face of the same family
};

struct WindowOptions {
  std::string title = "Glam Duel";
  int width = 0;  // 0: 540 x 960, or smaller to fit the display
  int height = 0;
  bool audio = true;
  RendererOptions renderer;
};

class SdlPlatform;

// Null, with `error` set to one line saying why, when no window can be opened (no display).
std::unique_ptr<Platform> createSdlPlatform(Assets& assets, const WindowOptions& options, std::string& error);

// Draws at design resolution into memory; works on machines without a display.
std::unique_ptr<Renderer> createOffscreenRenderer(Assets& assets, const RendererOptions& options);

// SDL's per-user preference folder for the game.
std::filesystem::path sdlPreferencePath();

}  // namespace engine
