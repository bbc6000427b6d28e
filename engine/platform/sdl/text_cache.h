#pragma once
// Fonts per pixel size and rendered text blocks, white on transparent so colour and opacity come
// from the texture's modulation and a colour tween renders nothing again. Internal to the SDL platform.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"

namespace engine::sdl {

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, const Assets& assets, const RendererOptions& options);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Block {
    TexturePtr texture;
    int width = 0, height = 0;
  };

  bool hasFont() const { return !regular_.empty(); }
  // The text's lines at `pixelSize`, wrapped to wrapWidth pixels when it is above 0 and aligned
  // within the block; null when there is nothing to draw.
  const Block* render(std::string_view text, int pixelSize, bool bold, FontFace face, int wrapWidth, TextAlign align);
  // Widest line and height of the lines split at '\n', in pixels.
  Vec2 measure(std::string_view text, int pixelSize, bool bold, FontFace face);

  std::size_t blockCount() const { return blocks_.size(); }
  std::size_t bytes() const { return bytes_; }

  // The screen changed: at the end of the next frame, the blocks it did not draw are freed.
  void sceneChanged() { releasePending_ = true; }
  void endFrame();

 private:
  // The display face has one weight: `bold` only matters for the body face.
  TTF_Font* font(int pixelSize, bool bold, FontFace face);
  void evict();
  void dropLast();

  std::string regular_, bold_, display_;
  bool synthesizeBold_ = false;  // no bold face found: the regular one emboldened
  bool ttfReady_ = false;
  SDL_Renderer* renderer_;

  struct FontSlot {
    FontPtr font;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::pair<int, int>, FontSlot> fonts_;
  std::uint64_t fontUse_ = 0;

  struct CachedBlock {
    std::string key;
    Block block;
    std::uint64_t lastFrame = 0;
  };
  std::list<CachedBlock> lru_;  // most recently drawn first
  std::unordered_map<std::string, std::list<CachedBlock>::iterator> blocks_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  bool releasePending_ = false;
  std::string key_;  // reused so a cache hit allocates nothing
};

}  // namespace engine::sdl
