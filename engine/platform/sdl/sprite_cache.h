#pragma once
// Pictures rasterised to textures. An SVG is rasterised at the width it is shown at (SDL scales
// within a size class), a PNG is loaded once at its own size. Internal to the SDL platform.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/render/sprite.h"
#include "engine/storage/assets.h"

namespace engine::sdl {

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, const Assets& assets, std::size_t byteBudget);

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool exact = false;  // rasterised at the width asked for
  };

  // The texture to draw the whole picture from when it is shown pixelWidth x pixelHeight.
  // `naturalWidth` is the sprite's own size in pixels: the first raster of a picture shown smaller
  // (a pop-in starting from nothing) is made at that size, where the animation will settle.
  // `exactOnly` rasterises anything not cached at exactly the width asked (screenshots).
  std::optional<Picture> acquire(const Sprite& sprite, float pixelWidth, float pixelHeight, float naturalWidth,
                                 bool exactOnly);

  void beginFrame() { ++frame_; }
  // Frees the least recently drawn rasters while over the byte budget.
  void endFrame();

  std::size_t textureBytes() const { return bytes_; }
  std::size_t rasterCount() const;
  std::uint64_t rasterisations() const { return rasterisations_; }

 private:
  struct Raster {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  struct Wanted {  // how many frames in a row a size class was asked for without a raster of its own
    int sizeClass = 0;
    std::uint64_t lastFrame = 0;
    int streak = 0;
  };
  struct Entry {
    bool missing = false;  // not found or not readable: logged once, never drawn
    bool vector = true;
    std::string bytes;
    float aspect = 0;  // width / height, known after the first raster
    std::vector<Raster> rasters;
    std::vector<Wanted> wanted;
  };

  Entry& entry(const std::string& path);
  Raster* rasterise(Entry& e, const std::string& path, int width);
  void forget(Entry& e);  // a picture that failed: never drawn, its rasters freed
  int bumpStreak(Entry& e, int sizeClass);
  Picture use(Raster& r, bool exact);

  SDL_Renderer* renderer_;
  const Assets& assets_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  int maxWidth_ = 4096, maxHeight_ = 4096;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterisations_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine::sdl
