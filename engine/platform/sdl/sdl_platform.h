#pragma once
// The real platform over SDL2: a window, pointer and touch input, SDL2_mixer audio, and SDL's
// renderer; plus a software renderer without a window for headless screenshots.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/storage/assets.h"

namespace engine {

struct RendererOptions {
  std::string fontPath;         // empty: found among Debian's fonts
  std::string boldFontPath;     // empty: the bold face of the same family
  std::string displayFontPath;  // titles and buttons; empty: a rounded face among Debian's fonts, else the bold one
  int rasterThreads = 0;        // threads that rasterise pictures, the drawing one included; 0: what the machine has
  // Where rasters of pictures are kept for the next launch (in the data folder); empty: nowhere.
  // Rasters made at build time, under "rasters" in the asset folders, are read either way.
  std::filesystem::path rasterFolder;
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

// Draws into memory, at design resolution or `width` x `height` pixels (letterboxed as a window of
// that size is); works on machines without a display.
std::unique_ptr<Renderer> createOffscreenRenderer(Assets& assets, const RendererOptions& options, int width = 0,
                                                  int height = 0);

// SDL2_mixer on its own, without a window: never null; available() says whether a device opened.
std::unique_ptr<AudioDevice> createSdlAudio(const Assets& assets);

// SDL's per-user preference folder for the game.
std::filesystem::path sdlPreferencePath();

// A picture file (PNG, ...) read into RGBA bytes, rows top-down: screenshots read back.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<std::uint8_t, 4> at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
};
std::optional<RgbaImage> readImageFile(const std::filesystem::path& file);

// An SVG document rasterised `width` pixels wide the way sprites are: a large one in bands, on up
// to `threads` threads; with `whole`, in one piece as SDL2_image alone draws it. Empty, with
// `error` saying why, when it cannot be read.
std::optional<RgbaImage> rasteriseSvg(std::string_view svg, int width, int threads, std::string& error,
                                      bool whole = false);

// The pictures a renderer of this platform holds: rasters made so far and the bytes of their
// textures. Zeros for a renderer of another kind.
struct SpriteStats {
  std::uint64_t rasterisations = 0;
  std::size_t textureBytes = 0;
  std::uint64_t storedRasters = 0;  // of the rasterisations, those read back from kept copies
  std::size_t settling = 0;         // rasters at a settled size being made off the frame
};
SpriteStats spriteStats(const Renderer& renderer);
// Waits until the rasters being made off the frame are made; the next frame takes them in.
void finishSettling(Renderer& renderer);
// The text blocks a renderer of this platform has laid out and rendered so far, and those it holds.
struct TextStats {
  std::uint64_t renders = 0;
  std::size_t blocks = 0;
  std::size_t bytes = 0;
};
TextStats textStats(const Renderer& renderer);
// The texts the renderer's last frame drew, in order: what a clip left out is not among them.
std::vector<std::string> textsDrawn(const Renderer& renderer);

// A carried picture read into a texture (see Platform::readPicture); needs no window, so it is
// lent to the headless platform too.
TextureRef readPicture(const Assets& assets, const std::string& path, int pixelWidth);

}  // namespace engine
