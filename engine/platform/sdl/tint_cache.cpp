/*
 * Counts for how many frames in a row each picture, width and colour is asked for, and bakes a
 * tinted texture once the count is high enough. find does the counting and calls bake, keep marks
 * a baked texture as drawn without asking for it, and endFrame forgets stale entries and trims to
 * the byte budget. The caller passes the frame number, which must rise by one per frame for the
 * streaks to build up.
 */
#include "engine/platform/sdl/tint_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {
// Frames in a row a colour must hold before it is baked: a fade never is.
constexpr int kSteadyFrames = 3;
}  // namespace

// The zero bytes keep the parts apart: without them path "a1" with width 2 would match path "a"
// with width 12. The returned reference is to key_, which the next call overwrites.
const std::string& TintCache::keyOf(const std::string& path, int width, std::uint32_t rgba) {
  key_.assign(path);
  key_.push_back('\0');
  key_.append(std::to_string(width));
  key_.push_back('\0');
  key_.append(std::to_string(rgba));
  return key_;
}

std::size_t TintCache::baked() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

SDL_Texture* TintCache::find(const std::string& path, const SpriteCache::Picture& picture, std::uint32_t rgba,
                             std::uint64_t frame, SpriteCache& sprites) {
  Baked& b = entries_[keyOf(path, picture.width, rgba)];
  // Asked for in frames 10, 11 and 12, a colour reaches streak 3 and is baked in frame 12. Further
  // calls within one frame leave the streak alone, and a skipped frame restarts it at 1.
  if (b.lastFrame + 1 == frame) ++b.streak;
  else if (b.lastFrame != frame) b.streak = 1;
  b.lastFrame = frame;
  if (b.texture) return b.texture.get();
  if (b.failed || b.streak < kSteadyFrames) return nullptr;
  // A failure is remembered so the raster is not attempted again each frame while this entry
  // lives.
  if (!bake(b, path, picture, rgba, sprites)) b.failed = true;
  return b.texture.get();
}

bool TintCache::keep(const std::string& path, int width, std::uint32_t rgba, std::uint64_t frame) {
  auto found = entries_.find(keyOf(path, width, rgba));
  if (found == entries_.end() || !found->second.texture) return false;
  if (found->second.lastFrame + 1 == frame) ++found->second.streak;
  found->second.lastFrame = frame;
  return true;
}

bool TintCache::bake(Baked& b, const std::string& path, const SpriteCache::Picture& picture, std::uint32_t rgba,
                     SpriteCache& sprites) {
  SurfacePtr whole = sprites.rasterPixels(path, picture.width);
  // The trim rectangle is in pixels of the full raster, so it only fits one of exactly the
  // picture's size.
  if (!whole || whole->w != picture.width || whole->h != picture.height) return false;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  const SDL_Rect& t = picture.trim;
  if (!argb || t.x < 0 || t.y < 0 || t.x + t.w > argb->w || t.y + t.h > argb->h) return false;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, t.w, t.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return false;
  // The same integer products the renderer's modulation takes, so only its blending differs.
  const Uint32 mr = (rgba >> 24) & 0xff, mg = (rgba >> 16) & 0xff, mb = (rgba >> 8) & 0xff, ma = rgba & 0xff;
  for (int y = 0; y < t.h; ++y) {
    // Pitch is in bytes and may exceed the row's pixels, so the row is found through a byte
    // pointer before the cast.
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                       static_cast<std::ptrdiff_t>(t.y + y) * argb->pitch) +
                       t.x;
    auto* to =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < t.w; ++x) {
      const Uint32 p = from[x];
      // Each channel is scaled alone and rounded down: 128 by 128 gives 16384 / 255 = 64. Colour
      // is not multiplied by alpha, as the blend mode set below expects.
      const Uint32 a = ((p >> 24) & 0xff) * ma / 255, r = ((p >> 16) & 0xff) * mr / 255;
      const Uint32 g = ((p >> 8) & 0xff) * mg / 255, bl = (p & 0xff) * mb / 255;
      to[x] = (a << 24) | (r << 16) | (g << 8) | bl;
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, out.get()));
  if (!texture) {
    logWarning("tinted \"{}\" could not become a texture ({}): drawn with its colour modulated", path, SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  b.texture = std::move(texture);
  b.bytes = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  bytes_ += b.bytes;
  return true;
}

void TintCache::endFrame(std::uint64_t frame, bool release) {
  // Colours seen once or twice (a fade passing through) are forgotten at once.
  std::erase_if(entries_, [&](const auto& e) {
    // Baked entries outlive unused frames unless release is set; unbaked ones last asked for in
    // frame 10 go at the end of frame 12. Those hold 0 bytes, so the subtraction is right for
    // both.
    const bool gone = e.second.texture ? release && e.second.lastFrame != frame : e.second.lastFrame + 1 < frame;
    if (gone) bytes_ -= e.second.bytes;
    return gone;
  });
  while (bytes_ > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.texture && it->second.lastFrame < frame &&
          (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame))
        oldest = it;
    // What was drawn this frame is not evicted, so the total may stay above the budget.
    if (oldest == entries_.end()) break;
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
  }
}

}  // namespace engine::sdl
