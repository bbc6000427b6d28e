#pragma once
// Fonts per pixel size and rendered text blocks. A block holds the letters in their colours, with
// a shadow and an outline composed in, so it is drawn in one unmodulated copy (fading modulates
// only its alpha). While a text's size changes (a pop-in, a press) it is drawn scaled from a block
// already made, and while the colour of its letters changes, tinted from a white one; its own
// block is made once size and colour hold. Once the blocks hold more than 4 MiB, those not drawn
// for a second go (the blocks a kept layer holds count as drawn). Internal to the SDL platform.
#include <cstdint>
#include <list>
#include <map>
#include <optional>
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
    int width = 0, height = 0;          // the texture's
    int textWidth = 0, textHeight = 0;  // the letters' own lines, which alignment places
    int originX = 0, originY = 0;       // where those lines start within the texture
    int pixelSize = 0;
  };
  // One copy of the letters in `color`, `offset` whole window pixels from where the letters are
  // drawn; `scalable` is that offset before rounding, which grows with the text's size.
  struct Layer {
    Color color;
    Vec2 offset;
    Vec2 scalable;
  };
  struct Request {
    std::string_view text;
    int pixelSize = 0;
    bool bold = false;
    FontFace face = FontFace::Body;
    int wrapWidth = 0;  // wrapped to it when above 0
    TextAlign align = TextAlign::Center;
    const Layer* layers = nullptr;  // in drawing order; the last is the letters themselves
    std::size_t layerCount = 0;
    int settledPixels = 0;   // the size it has once no animation scales it
    float settledScale = 1;  // that size over this one, before rounding to pixels
    int settledWrapWidth = 0;
    bool exactOnly = false;  // always the block of this very size (screenshots)
    bool mask = false;       // the white block drawn tinted while a colour changes
  };
  struct Drawn {
    const Block* block = nullptr;      // null when there is nothing to draw
    float scale = 1;                   // block pixels to window pixels
    bool exact = true;                 // made at the size and in the colour asked
    Color tint{1, 1, 1, 1};            // colour modulation (a white block while its colour changes)
    const std::string* key = nullptr;  // the block's, for touch(); valid until the next call
  };

  bool hasFont() const { return !regular_.empty(); }
  // The block to draw for `request`, made when it must be.
  Drawn acquire(const Request& request);
  // Width and height in pixels of the letters' lines as a block of this size lays them out.
  struct Extent {
    int width = 0, height = 0;
  };
  Extent extent(std::string_view text, int pixelSize, bool bold, FontFace face, int wrapWidth);
  // Widest line and height of the lines split at '\n', in pixels.
  Vec2 measure(std::string_view text, int pixelSize, bool bold, FontFace face);

  void beginFrame() { ++frame_; }
  // The block of `key` counts as drawn this frame (it is on the target, held in a kept layer).
  void touch(const std::string& key);
  // The screen changed: at the end of the next frame, the blocks it did not draw are freed.
  void sceneChanged() { releasePending_ = true; }
  void endFrame();
  std::size_t blockCount() const { return blocks_.size(); }
  std::size_t blockBytes() const { return bytes_; }
  // Blocks laid out and rendered so far.
  std::uint64_t renders() const { return renders_; }

 private:
  // The display face has one weight: `bold` only matters for the body face.
  TTF_Font* font(int pixelSize, bool bold, FontFace face);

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
    std::string look;  // the key without sizes: blocks of one look are drawn scaled for each other
    Block block;
    std::uint64_t lastFrame = 0;  // the last frame that drew it
  };
  using BlockList = std::list<CachedBlock>;
  // A size that a look was asked at without a block of its own, for how many frames in a row.
  struct Held {
    int pixelSize = 0, wrapWidth = 0;
    std::uint64_t lastFrame = 0;
    int streak = 0;
  };
  struct Look {
    std::vector<BlockList::iterator> blocks;
    std::vector<Held> held;
  };
  Block make(const Request& request, int pixelSize, int wrapWidth, float offsetScale);
  const Block* keep(std::string key, const std::string& look, Block block);
  int hold(Look& look, int pixelSize, int wrapWidth);
  // Letters whose colour changes from frame to frame are drawn from one white block, tinted,
  // until the colour holds: what to draw then, or nothing when the colour is not changing.
  std::optional<Drawn> whileRecoloured(const Request& request);
  void evict();
  void dropLast();

  BlockList lru_;  // most recently drawn first
  std::unordered_map<std::string, BlockList::iterator> blocks_;
  std::unordered_map<std::string, Look> looks_;
  std::unordered_map<std::string, Extent> extents_;
  // The last colour asked of a text of one size that had no block in it, and since when.
  struct Recolour {
    std::uint32_t colour = 0;
    std::uint64_t lastFrame = 0;
    int streak = 0;
    bool changing = false;
  };
  std::unordered_map<std::string, Recolour> recolours_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  bool releasePending_ = false;
  std::uint64_t renders_ = 0;
  std::string key_, look_;  // reused so a cache hit allocates nothing
};

}  // namespace engine::sdl
