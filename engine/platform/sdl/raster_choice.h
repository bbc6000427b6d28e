#pragma once
// Which raster of a picture a draw takes, or the one to make: the sprite cache's policy, over
// plain data and without SDL, so it is tested on its own.
//
// An SVG is drawn from a raster of the width it is shown at (wide enough that neither side is
// drawn softer than shown, within the renderer's largest texture). A size that drifts a little
// every frame is drawn from a raster of its size class (screen_fit.h), scaled. A size of a new
// class is drawn scaled from the nearest raster while it passes through (a tween); asked for
// kRasterSettleFrames frames in a row it has settled and gets a raster of its own: made off the
// frame where there are threads (the neighbour drawn until it is in), else at once. The first
// raster of a picture shown smaller than its own size (a pop-in starting from nothing) is made at
// its own size, where the animation will settle. Instead of rasterising a first raster, a kept one
// up to kStandInRatio times wider (made at build time for a larger screen) is decoded, scaled down
// and drawn until the picture holds a size long enough to get its own. A screenshot (exactOnly)
// makes anything not held at exactly its width. A PNG has one raster, its own size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace engine::sdl {

// Frames a new size class must be asked for in a row before it gets a raster of its own; until
// then the nearest raster is scaled, so tweens passing through sizes rasterise nothing.
inline constexpr int kRasterSettleFrames = 3;
// A kept raster at most this many times wider than asked stands in for it; a wider one would cost
// more to decode and hold than rasterising the picture.
inline constexpr int kStandInRatio = 4;

// The picture whose own size is `size` design units, shown pixelWidth x pixelHeight.
// `naturalWidth` is that size in pixels: the first raster of a picture shown smaller is made at it.
// `exactOnly` rasterises anything not held at exactly the width asked (screenshots).
struct RasterRequest {
  float pixelWidth = 0, pixelHeight = 0, naturalWidth = 0;
  bool exactOnly = false;
};

// A raster the cache holds, as the choice sees it.
struct HeldRaster {
  int width = 0;
  int asked = 0;         // the width it was made for (the rasteriser may round up a pixel)
  bool made = false;     // false: planned this frame, its pixels not in yet
  bool standIn = false;  // a kept wider raster scaled down: never taken for one of either width
};

// How many frames in a row a size class was asked for without a raster of its own.
struct SizeStreak {
  int sizeClass = 0;
  std::uint64_t lastFrame = 0;
  int streak = 0;
};

struct RasterAsk {
  RasterRequest request;
  Vec2 size;                              // the picture's own size, in design units
  bool vector = true;                     // an SVG (false: a PNG)
  float aspect = 0;                       // width / height once a raster has told it; 0: taken from `size`
  int maxWidth = 4096, maxHeight = 4096;  // the largest texture
  std::span<const HeldRaster> rasters{};
  std::span<const SizeStreak> streaks{};
  std::uint64_t frame = 0;  // the frame asking, against which the streaks are counted
  // Widths of the picture kept on disk; read only while it has no raster at all.
  std::span<const int> keptWidths{};
  bool ahead = false;           // for a later screen: made exactly (a stand-in would be made twice)
  bool settleOffFrame = false;  // there are threads to make a settled size on
};

// The raster a draw takes (`raster`, an index into the ask's), or one to make `width` wide.
struct RasterChoice {
  std::size_t raster = 0;
  bool make = false;
  int width = 0;
  bool exact = false;    // drawn from (or made at) the width asked
  bool standIn = false;  // made by scaling the kept raster `width` wide down to `shown`
  int shown = 0;
  bool settle = false;  // the size has settled: its raster is made off the frame, `raster` drawn meanwhile
  // The ask counted a frame of `sizeClass` towards settling: a draw records it (a plan only looks).
  bool countsStreak = false;
  int sizeClass = 0;
  friend bool operator==(const RasterChoice&, const RasterChoice&) = default;
};

RasterChoice chooseRaster(const RasterAsk& ask);

}  // namespace engine::sdl
