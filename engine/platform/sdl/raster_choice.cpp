#include "engine/platform/sdl/raster_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/platform/sdl/screen_fit.h"

namespace engine::sdl {

namespace {

// The smallest kept width from `atLeast` to `atMost`; 0 when none is kept.
int keptWidthWithin(std::span<const int> kept, int atLeast, int atMost) {
  int best = 0;
  for (const int w : kept)
    if (w >= atLeast && w <= atMost && (best == 0 || w < best)) best = w;
  return best;
}

// The streak `sizeClass` reaches if it is asked for in `frame`.
int streakIn(std::span<const SizeStreak> streaks, int sizeClass, std::uint64_t frame) {
  for (const SizeStreak& s : streaks)
    if (s.sizeClass == sizeClass) return s.lastFrame + 1 == frame ? s.streak + 1 : s.lastFrame == frame ? s.streak : 1;
  return 1;
}

}  // namespace

RasterChoice chooseRaster(const RasterAsk& ask) {
  const RasterRequest& request = ask.request;
  const std::span<const HeldRaster> rasters = ask.rasters;
  if (!ask.vector) return {.make = rasters.empty(), .exact = true};

  float aspect = ask.aspect;
  if (!(aspect > 0)) aspect = ask.size.x > 0 && ask.size.y > 0 ? ask.size.x / ask.size.y : 1.0f;
  // Wide enough that neither side is drawn softer than it is shown.
  const float needed = std::max(request.pixelWidth, request.pixelHeight * aspect);
  const int widest = std::max(1, std::min(ask.maxWidth, static_cast<int>(std::floor(ask.maxHeight * aspect))));
  const int width = std::clamp(static_cast<int>(std::lround(needed)), 1, widest);

  for (std::size_t i = 0; i < rasters.size(); ++i)
    if (!rasters[i].standIn && (rasters[i].width == width || rasters[i].asked == width))
      return {.raster = i, .width = width, .exact = true};

  if (request.exactOnly) return {.make = true, .width = width, .exact = true};
  if (rasters.empty()) {
    const int first = needed < request.naturalWidth
                          ? std::clamp(static_cast<int>(std::lround(request.naturalWidth)), 1, widest)
                          : width;
    // A kept raster of it at a larger width is only decoded: it is drawn scaled down while this
    // size holds long enough to get its own.
    if (!ask.ahead)
      if (const int kept = keptWidthWithin(ask.keptWidths, first, std::min(widest, first * kStandInRatio));
          kept > first)
        return {.make = true, .width = kept, .standIn = true, .shown = first};
    return {.make = true, .width = first, .exact = first == width};
  }

  const int sizeClass = rasterSizeClass(static_cast<float>(width));
  std::optional<std::size_t> sameClass;
  for (std::size_t i = 0; i < rasters.size(); ++i)
    if (!rasters[i].standIn && rasterSizeClass(static_cast<float>(rasters[i].width)) == sizeClass &&
        (!sameClass || std::abs(rasters[i].width - width) < std::abs(rasters[*sameClass].width - width)))
      sameClass = i;
  if (sameClass) return {.raster = *sameClass, .width = width};

  const bool settled = streakIn(ask.streaks, sizeClass, ask.frame) >= kRasterSettleFrames;
  const RasterChoice makeNow{.make = true, .width = width, .exact = true, .countsStreak = true, .sizeClass = sizeClass};
  if (settled && (!ask.settleOffFrame || ask.ahead)) return makeNow;
  // Passing through: the smallest raster at least as wide (scaling down looks better), else the widest.
  std::size_t best = 0;
  for (std::size_t i = 1; i < rasters.size(); ++i) {
    const int w = rasters[i].width, bw = rasters[best].width;
    const bool covers = w >= width, bestCovers = bw >= width;
    if (covers ? (!bestCovers || w < bw) : (!bestCovers && w > bw)) best = i;
  }
  // Settled: drawn from the neighbour until its own raster, made off the frame, is ready.
  if (settled && !rasters[best].made) return makeNow;
  return {.raster = best, .width = width, .settle = settled, .countsStreak = true, .sizeClass = sizeClass};
}

}  // namespace engine::sdl
