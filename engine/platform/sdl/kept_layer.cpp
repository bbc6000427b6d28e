/*
 * Copies the drawn target's pixels aside with the opening they came from, and writes them back in
 * later frames. Since restore checks nothing itself, fits must have held for the same target
 * first.
 */
#include "engine/platform/sdl/kept_layer.h"

#include <cstring>

namespace engine::sdl {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Goes row by row because either pitch may exceed the pixel bytes; both surfaces must share size
// and format.
void copyRows(const SDL_Surface& from, SDL_Surface& to) {
  const std::size_t row = static_cast<std::size_t>(from.w) * from.format->BytesPerPixel;
  for (int y = 0; y < from.h; ++y)
    std::memcpy(static_cast<Uint8*>(to.pixels) + static_cast<std::ptrdiff_t>(y) * to.pitch,
                static_cast<const Uint8*>(from.pixels) + static_cast<std::ptrdiff_t>(y) * from.pitch, row);
}

}  // namespace

// A dropped layer can still fit, as drop only zeroes the length, so length() matters too.
bool KeptLayer::fits(const SDL_Surface& target, Color clear, const SDL_Rect& area) const {
  return clear == clear_ && sameRect(area, area_) && surface_ && surface_->w == target.w && surface_->h == target.h;
}

void KeptLayer::keep(SDL_Renderer* renderer, const SDL_Surface& target, const Opening& opening) {
  // SDL batches draws; unflushed, the copy would miss those still queued.
  SDL_RenderFlush(renderer);
  const Uint32 format = target.format->format;
  if (!surface_ || surface_->w != target.w || surface_->h != target.h || surface_->format->format != format) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, target.format->BitsPerPixel, format));
    if (!surface_) {
      drop();
      return;
    }
  }
  copyRows(target, *surface_);
  length_ = opening.length;
  clear_ = opening.clear;
  area_ = opening.area;
  exact_ = opening.exact;
  rasterWidths_.assign(opening.rasterWidths.begin(), opening.rasterWidths.end());
  textKeys_.assign(opening.textKeys.begin(), opening.textKeys.end());
  ++kept_;
}

void KeptLayer::restore(SDL_Renderer* renderer, SDL_Surface& target, const SDL_Rect& area) {
  // Draws still queued would otherwise land later, on top of the restored pixels.
  SDL_RenderFlush(renderer);
  copyRows(*surface_, target);
  SDL_RenderSetClipRect(renderer, &area);
  ++restored_;
}

}  // namespace engine::sdl
