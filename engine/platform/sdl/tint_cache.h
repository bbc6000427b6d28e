#pragma once
// Pictures with a colour multiplied in. A sprite drawn tinted goes through the software
// renderer's slow colour-modulated path on every draw; one drawn with the same colour for a few
// frames in a row gets a raster of its own with the colour baked in, drawn unmodulated. Colours
// that change every frame (fades) keep modulating. Internal to the SDL platform.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sprite_cache.h"

namespace engine::sdl {

class TintCache {
 public:
  TintCache(SDL_Renderer* renderer, std::size_t byteBudget) : renderer_(renderer), budget_(byteBudget) {}

  // The picture's raster (of `path`, `picture.width` wide) with `rgba` (8 bits a channel, red
  // highest) multiplied in, once it has been asked for in enough frames in a row; null until then.
  SDL_Texture* find(const std::string& path, const SpriteCache::Picture& picture, std::uint32_t rgba,
                    std::uint64_t frame, SpriteCache& sprites);
  // True when the baked raster exists, counting it as drawn this frame (a kept layer drew it).
  bool keep(const std::string& path, int width, std::uint32_t rgba, std::uint64_t frame);
  // Lets go of colours not asked for last frame and of the least recently drawn beyond the budget;
  // `release`: of every baked raster this frame did not draw.
  void endFrame(std::uint64_t frame, bool release = false);

  std::size_t bytes() const { return bytes_; }
  std::size_t baked() const;

 private:
  struct Baked {
    TexturePtr texture;
    std::uint64_t lastFrame = 0;
    int streak = 0;
    std::size_t bytes = 0;
    bool failed = false;  // its pixels could not be had: always modulated
  };
  const std::string& keyOf(const std::string& path, int width, std::uint32_t rgba);
  bool bake(Baked& b, const std::string& path, const SpriteCache::Picture& picture, std::uint32_t rgba,
            SpriteCache& sprites);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::unordered_map<std::string, Baked> entries_;
  std::string key_;
};

}  // namespace engine::sdl
