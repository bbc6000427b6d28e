#pragma once
// The software target as it stood after the opening commands of a frame, kept so that later
// frames opening with the same commands start from a copy of it instead of drawing them again.
// A window over a screen holds what it covers still (drawn as in the frame it opened), so the
// covered screen and the dimmer become one such layer. It holds while every frame opens with the
// commands it was drawn from, on a target of the same size, clear colour and design area, and
// while each of its pictures would still be drawn from a raster of the same width and colour
// (the renderer checks that each frame). Internal to the SDL platform.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/sdl/sdl_handles.h"

namespace engine::sdl {

class KeptLayer {
 public:
  // What a layer is kept from: the frame's first `length` commands and how they were drawn.
  struct Opening {
    std::size_t length = 0;
    Color clear;
    SDL_Rect area{};                          // the design area they were drawn in
    bool exact = false;                       // every picture in it drawn from a raster of its own width
    std::span<const int> rasterWidths{};      // per command: the width of the raster drawn (0: none)
    std::span<const std::string> textKeys{};  // per command: the text block drawn (empty: none)
  };

  // The commands it holds; 0: none.
  std::size_t length() const { return length_; }
  bool exact() const { return exact_; }
  const std::vector<int>& rasterWidths() const { return rasterWidths_; }
  const std::vector<std::string>& textKeys() const { return textKeys_; }
  // Whether it can be the opening of a frame drawn on `target`, cleared to `clear`, in `area`.
  bool fits(const SDL_Surface& target, Color clear, const SDL_Rect& area) const;

  // Copies the target, once `renderer` has drawn everything onto it, as the layer of `opening`.
  // Holds nothing when no copy can be made.
  void keep(SDL_Renderer* renderer, const SDL_Surface& target, const Opening& opening);
  // Copies the layer back onto the target; drawing goes on inside `area`, as after a clear.
  void restore(SDL_Renderer* renderer, SDL_Surface& target, const SDL_Rect& area);
  void drop() { length_ = 0; }

  // How often it was kept anew, and how many frames started from it.
  std::uint64_t timesKept() const { return kept_; }
  std::uint64_t timesRestored() const { return restored_; }

 private:
  SurfacePtr surface_;
  std::size_t length_ = 0;
  Color clear_;
  SDL_Rect area_{};
  bool exact_ = false;
  std::vector<int> rasterWidths_;
  std::vector<std::string> textKeys_;
  std::uint64_t kept_ = 0, restored_ = 0;
};

}  // namespace engine::sdl
